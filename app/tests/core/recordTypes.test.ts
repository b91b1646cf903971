// The page's record types name the members the core reads and writes, no
// more and no fewer, each optional exactly when the core may leave it out.
// The core describes its records from the same lists its readers and writers
// walk, so a member added there and forgotten here fails this test.
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';
import type { RecordMembers } from '../../src/core/operations/model';
import { nativeCore, repoRoot } from '../support/paths';

/** Each file of types, and the records whose interfaces it must hold. */
const TYPE_FILES: [string, string[]][] = [
  [
    'app/src/core/types.ts',
    [
      'Tournament',
      'Division',
      'Team',
      'Pool',
      'PoolMembership',
      'Match',
      'PlayoffMatch',
      'GenerationState',
      'PoolsBaseline',
      'ScheduleBaseline',
      'ScheduleDivisionBaseline',
      'SchedulePoolBaseline',
      'PlayoffBaseline',
    ],
  ],
  ['app/src/import/types.ts', ['ImportReview', 'ImportReviewRow', 'RowSource', 'IgnoredImportRow', 'SheetMapping']],
];

/** The records the page writes inline, as a list member's element type: record, file, where. */
const INLINE_RECORDS: [string, string, string][] = [
  ['IgnoredColumn', 'app/src/import/types.ts', 'SheetMapping.ignoredColumns'],
  ['IgnoredSheet', 'app/src/import/types.ts', 'ImportReview.ignoredSheets'],
];

/** "name" or "name?" for each member, sorted: order does not matter to TypeScript. */
function memberList(members: { name: string; optional: boolean }[]): string[] {
  return members.map(({ name, optional }) => (optional ? `${name}?` : name)).sort();
}

/**
 * The named members of every interface of a file, and of every list of an
 * inline type within one (under "Interface.member"); index signatures are
 * left out.
 */
function interfacesOf(path: string): Map<string, string[]> {
  const source = ts.createSourceFile(path, readFileSync(`${repoRoot}${path}`, 'utf8'), ts.ScriptTarget.Latest);
  const found = new Map<string, string[]>();
  const named = (members: ts.NodeArray<ts.TypeElement>) =>
    memberList(
      members.filter(ts.isPropertySignature).map((member) => ({
        name: member.name.getText(source),
        optional: member.questionToken !== undefined,
      })),
    );
  for (const statement of source.statements) {
    if (!ts.isInterfaceDeclaration(statement)) continue;
    found.set(statement.name.text, named(statement.members));
    for (const member of statement.members.filter(ts.isPropertySignature)) {
      const type = member.type;
      if (type && ts.isArrayTypeNode(type) && ts.isTypeLiteralNode(type.elementType)) {
        found.set(`${statement.name.text}.${member.name.getText(source)}`, named(type.elementType.members));
      }
    }
  }
  return found;
}

function coreRecords(): RecordMembers {
  const run = spawnSync(nativeCore, ['invoke', 'recordMembers'], { input: '{}' });
  const answer = JSON.parse(run.stdout?.toString() || '{}');
  expect(answer.ok, run.stderr?.toString()).toBe(true);
  return answer.value;
}

describe('the page’s record types', () => {
  const records = coreRecords();

  it('cover every record the core describes', () => {
    const covered = [...TYPE_FILES.flatMap(([, names]) => names), ...INLINE_RECORDS.map(([name]) => name)];
    expect(Object.keys(records).sort()).toEqual(covered.sort());
  });

  it.each(TYPE_FILES)('%s names each member the core names', (path, names) => {
    const interfaces = interfacesOf(path);
    for (const name of names) {
      expect(interfaces.get(name), `${name} in ${path}`).toEqual(memberList(records[name] ?? []));
    }
  });

  it.each(INLINE_RECORDS)('%s, written inline in %s, names each member the core names', (name, path, where) => {
    expect(interfacesOf(path).get(where), `${where} in ${path}`).toEqual(memberList(records[name] ?? []));
  });
});
