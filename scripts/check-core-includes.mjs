#!/usr/bin/env node
// Holds the core's layers one way: every `#include "part/…"` in a part's
// folder must name the part itself or one it depends on, as declared by the
// courtlark_part(...) lines of core/CMakeLists.txt. A lower part reaching
// into a higher one (import into api, say) fails `make test` here, before it
// can become a cycle that the linker happens to tolerate.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const coreFolder = join(root, 'core');
const SOURCE_ENDINGS = ['.cpp', '.hpp'];
const LIBRARY_PREFIX = 'courtlark_';

/** The declared parts and their direct dependencies, in declaration order. */
export function declaredParts(cmakeText) {
  const parts = new Map();
  for (const match of cmakeText.matchAll(/^courtlark_part\(([^)]*)\)/gm)) {
    const [part, ...dependencies] = match[1].split(/\s+/).filter(Boolean);
    if (part === undefined) continue;
    parts.set(
      part,
      dependencies.map((dependency) => dependency.replace(LIBRARY_PREFIX, '')),
    );
  }
  return parts;
}

/** Every part a part may include: itself and all it depends on, transitively. */
export function reachableParts(parts) {
  const reachable = new Map();
  const visit = (part) => {
    if (reachable.has(part)) return reachable.get(part);
    const found = new Set([part]);
    reachable.set(part, found);
    for (const dependency of parts.get(part) ?? []) {
      for (const below of visit(dependency)) found.add(below);
    }
    return found;
  };
  for (const part of parts.keys()) visit(part);
  return reachable;
}

/** The broken includes of one source text of `part`, as `{line, included}`. */
export function forbiddenIncludes(sourceText, part, parts, reachable) {
  const broken = [];
  sourceText.split('\n').forEach((line, index) => {
    const include = /^\s*#\s*include\s+"([^"/]+)\//.exec(line);
    const includedPart = include?.[1];
    if (includedPart === undefined || !parts.has(includedPart)) return;
    if (!reachable.get(part)?.has(includedPart)) {
      broken.push({ line: index + 1, included: includedPart });
    }
  });
  return broken;
}

function sourcesOf(folder) {
  return readdirSync(folder, { withFileTypes: true })
    .filter((entry) => entry.isFile() && SOURCE_ENDINGS.some((ending) => entry.name.endsWith(ending)))
    .map((entry) => join(folder, entry.name));
}

function main() {
  const parts = declaredParts(readFileSync(join(coreFolder, 'CMakeLists.txt'), 'utf8'));
  const reachable = reachableParts(parts);
  const problems = [];
  for (const part of parts.keys()) {
    for (const file of sourcesOf(join(coreFolder, part))) {
      for (const { line, included } of forbiddenIncludes(readFileSync(file, 'utf8'), part, parts, reachable)) {
        problems.push(`${relative(root, file)}:${line}: the ${part} part may not include from ${included}`);
      }
    }
  }
  for (const problem of problems) console.error(problem);
  if (problems.length > 0) {
    console.error(`check-core-includes: ${problems.length} include(s) cross the core's layers the wrong way.`);
    process.exit(1);
  }
  console.log(`check-core-includes: ${parts.size} parts, every include within its layers.`);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) main();
