// The page's style, checked by `make test`: typescript-eslint's recommended
// rules, and the layering of the page. Views reach the tournaments through
// the session, never storage/ directly; only the module loader touches the
// generated core module; only the typed operations name core operations.
import js from '@eslint/js';
import { defineConfig } from 'eslint/config';
import tseslint from 'typescript-eslint';

const GENERATED_MODULE = {
  group: ['**/core/generated/*', './generated/*'],
  message: 'Only core/coreModule.ts loads the generated module; use the typed operations.',
};
const RAW_CORE_CALLS = {
  group: ['**/core/door', '../door', './door'],
  importNames: ['callCore', 'invokeWith'],
  message: 'Call the core through the typed operations in core/operations/.',
};
// The service worker's body is a classic worker script: the worker's own
// globals, and the constants that the build writes in front of it.
const SERVICE_WORKER_GLOBALS = Object.fromEntries(
  [
    'self', 'caches', 'fetch', 'Response', 'URL', 'atob',
    'CACHE_PREFIX', 'CACHE_NAME', 'APP_BASE', 'INDEX_URL', 'DOWNLOADS_URL',
    'PRECACHE_URLS', 'EXPECTED_CONTENT_TYPES', 'EMBEDDED_ASSETS',
  ].map((name) => [name, 'readonly']),
);
const STORAGE = {
  group: ['**/storage/*', '**/storage'],
  message: 'Views reach the tournaments through the session, not the repositories.',
};

export default defineConfig(
  { ignores: ['app/src/core/generated/**', 'dist/**', 'build/**', 'node_modules/**'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  {
    files: ['app/**/*.{ts,tsx}'],
    rules: {
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', destructuredArrayIgnorePattern: '^_' },
      ],
      '@typescript-eslint/consistent-type-imports': [
        'error',
        { fixStyle: 'inline-type-imports', disallowTypeAnnotations: false },
      ],
    },
  },
  {
    files: ['app/site/service-worker.js'],
    languageOptions: { sourceType: 'script', globals: SERVICE_WORKER_GLOBALS },
  },
  {
    // Tests read parsed JSON and drive pages by member names.
    files: ['app/tests/**/*.ts', 'app/e2e/**/*.ts'],
    rules: { '@typescript-eslint/no-explicit-any': 'off' },
  },
  {
    files: ['app/src/**/*.{ts,tsx}'],
    ignores: ['app/src/core/**'],
    rules: { 'no-restricted-imports': ['error', { patterns: [GENERATED_MODULE, RAW_CORE_CALLS] }] },
  },
  {
    files: ['app/src/core/**/*.{ts,tsx}'],
    ignores: ['app/src/core/coreModule.ts'],
    rules: { 'no-restricted-imports': ['error', { patterns: [GENERATED_MODULE] }] },
  },
  {
    files: ['app/src/views/**/*.{ts,tsx}'],
    rules: { 'no-restricted-imports': ['error', { patterns: [GENERATED_MODULE, RAW_CORE_CALLS, STORAGE] }] },
  },
);
