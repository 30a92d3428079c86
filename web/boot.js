// Runs first, in the page's head. The program compiles while the rest of
// the page arrives; served (not opened from disk), the page hides its
// notice that it must be served. Opened from disk, where the page's modules
// do not load, its message line says so too. A page published as one file
// carries its program and plays from disk.
'use strict';
const yarneOneFile = document.documentElement.dataset.published === 'single';
if (location.protocol !== 'file:' || yarneOneFile) document.documentElement.classList.add('served');
else {
  document.addEventListener('DOMContentLoaded', () => {
    document.getElementById('message').textContent = 'The page must be served: see above.';
  });
}
if (!yarneOneFile) {
  window.yarneCompiling = WebAssembly.compileStreaming(fetch('yarne.wasm'));
  window.yarneCompiling.catch(() => {});
}
