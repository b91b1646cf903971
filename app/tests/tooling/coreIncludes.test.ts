// The core's layer check: a lower part that includes from a higher one is
// found, with its line; includes within the declared layers pass.
import { describe, expect, it } from 'vitest';
import {
  declaredParts,
  forbiddenIncludes,
  reachableParts,
} from '../../../scripts/check-core-includes.mjs';

const CMAKE = [
  'courtlark_part(common)',
  'courtlark_part(model courtlark_common)',
  'courtlark_part(engine courtlark_model)',
  'courtlark_part(import courtlark_model)',
  'courtlark_part(api courtlark_engine courtlark_import',
  '               courtlark_model)',
].join('\n');

describe('the core include check', () => {
  const parts = declaredParts(CMAKE);
  const reachable = reachableParts(parts);

  it('reads every part, its dependencies spread over lines included', () => {
    expect([...parts.keys()]).toEqual(['common', 'model', 'engine', 'import', 'api']);
    expect(parts.get('api')).toEqual(['engine', 'import', 'model']);
    expect([...(reachable.get('engine') ?? [])].sort()).toEqual(['common', 'engine', 'model']);
  });

  it.each([
    ['its own part', 'import', '#include "import/csv_parser.hpp"', []],
    ['a part two layers down', 'engine', '#include "common/json.hpp"', []],
    ['a folder that is no part', 'engine', '#include "nlohmann/json.hpp"', []],
    ['a system header', 'model', '#include <string>', []],
    ['the door from below', 'import', '#include "api/arguments.hpp"', [{ line: 1, included: 'api' }]],
    ['a sibling part', 'import', '  #  include "engine/pools.hpp"', [{ line: 1, included: 'engine' }]],
    ['a higher part from common', 'common', '#include "model/records.hpp"', [{ line: 1, included: 'model' }]],
  ])('%s', (_case, part, text, expected) => {
    expect(forbiddenIncludes(`// header\n${text}`, part, parts, reachable)).toEqual(
      expected.map((problem) => ({ ...problem, line: problem.line + 1 })),
    );
  });
});
