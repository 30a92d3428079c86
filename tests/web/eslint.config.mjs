// Lint for the page's scripts, the browser test and the browser measures
// (`make format-check` runs it from the tree's root).
import js from '@eslint/js';
import globals from 'globals';

export default [
  { basePath: '../..' },
  js.configs.recommended,
  {
    files: ['web/**/*.js'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.browser, createYarne: 'readonly' },
    },
    rules: { 'no-shadow': 'error' },
  },
  {
    files: ['web/boot.js'],
    languageOptions: { sourceType: 'script' },
  },
  {
    files: ['**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
  // A caught error the code does not look at is named all the same. (The
  // test hands values to the functions it runs in the page under the names
  // they have outside, so shadowing is checked in the page's own code only.)
  { rules: { 'no-unused-vars': ['error', { caughtErrors: 'none' }] } },
];
