# Fills in the service worker: the files it keeps (FILES, paths in the site
# SITE, separated by commas) and their version, the SHA-256 of each file's
# name and digest in turn, cut to 16 digits. Run as a build step
# (cmake -P), once every file is built, so that any change to any of them is
# a new version.
string(REPLACE "," ";" files "${FILES}")
set(digests "")
set(urls "")
foreach(file ${files})
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(REPLACE "$" "%24" url "${file}")
  list(APPEND urls "${url}")
endforeach()
file(READ "${TEMPLATE}" template)
string(APPEND digests "${template}")
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 YARNE_OFFLINE_VERSION)
string(REPLACE ";" " " YARNE_OFFLINE_FILES "${urls}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
