// Runs first, in the page's head. What the page fetches waits in its two
// templates, so that opened from disk, where the page cannot run, it
// fetches nothing: served, the preloads and the manifest go in at once,
// the program compiles while the rest of the page arrives, the page's
// script goes in once the page is read, and the notice that it must be
// served is hidden.
// Opened from disk, the message line says so too, and the bar's controls
// are disabled. A page published as one file carries its program and
// plays from disk.
'use strict';
const yarneOneFile = document.documentElement.dataset.published === 'single';
if (location.protocol !== 'file:' || yarneOneFile) {
  document.documentElement.classList.add('served');
  document.head.append(document.getElementById('preloads').content);
  document.addEventListener('DOMContentLoaded', () => document.body.append(document.getElementById('program').content));
  if (!yarneOneFile) {
    window.yarneCompiling = WebAssembly.compileStreaming(fetch('yarne.wasm'));
    window.yarneCompiling.catch(() => {});
  }
} else {
  document.addEventListener('DOMContentLoaded', () => {
    document.getElementById('message').textContent = 'The page must be served: see above.';
    for (const control of document.querySelectorAll('#bar button, #bar select, #bar input')) control.disabled = true;
  });
}
