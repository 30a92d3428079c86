// Runs first, in the page's head. The program compiles while the rest of
// the page arrives; served (not opened from disk), the page hides its
// notice that it must be served. Opened from disk, where the page's modules
// do not load, its message line says so too.
'use strict';
if (location.protocol !== 'file:') document.documentElement.classList.add('served');
else {
  document.addEventListener('DOMContentLoaded', () => {
    document.getElementById('message').textContent = 'The page must be served: see above.';
  });
}
window.yarneCompiling = WebAssembly.compileStreaming(fetch('yarne.wasm'));
window.yarneCompiling.catch(() => {});
