// Runs first, in the page's head. The program compiles while the rest of
// the page arrives; served (not opened from disk), the page hides its
// notice that it must be served.
'use strict';
if (location.protocol !== 'file:') document.documentElement.classList.add('served');
window.yarneCompiling = WebAssembly.compileStreaming(fetch('yarne.wasm'));
window.yarneCompiling.catch(() => {});
