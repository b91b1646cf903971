// Every operation the page calls is one the core has, under the same name:
// a renamed or removed operation fails here rather than in the director's
// hands. The names are the ones the typed operations actually send.
import { spawnSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import type { CoreCall } from '../../src/core/door';
import { deskRulesOperations } from '../../src/core/operations/deskRules';
import { deskViewsOperations } from '../../src/core/operations/deskViews';
import { importOperations } from '../../src/core/operations/import';
import { liveOperations } from '../../src/core/operations/live';
import { modelOperations } from '../../src/core/operations/model';
import { playoffsViewOperations } from '../../src/core/operations/playoffsView';
import { poolScheduleOperations } from '../../src/core/operations/poolSchedule';
import { printOperations } from '../../src/core/operations/print';
import { resultsPlayoffOperations } from '../../src/core/operations/resultsPlayoff';
import { resultsViewOperations } from '../../src/core/operations/resultsView';
import { standingsViewOperations } from '../../src/core/operations/standingsView';
import { nativeCore } from '../support/paths';

const GROUPS = {
  model: modelOperations,
  poolSchedule: poolScheduleOperations,
  resultsPlayoff: resultsPlayoffOperations,
  import: importOperations,
  print: printOperations,
  live: liveOperations,
  deskRules: deskRulesOperations,
  deskViews: deskViewsOperations,
  resultsView: resultsViewOperations,
  standingsView: standingsViewOperations,
  playoffsView: playoffsViewOperations,
};

/** The names each typed operation of a group sends through its door. */
async function sentNames(group: (call: CoreCall) => Record<string, (...args: never[]) => unknown>) {
  const sent: string[] = [];
  const recording: CoreCall = async <T>(operation: string) => {
    sent.push(operation);
    return undefined as T;
  };
  const operations = group(recording);
  for (const run of Object.values(operations)) {
    await (run as (...args: unknown[]) => Promise<unknown>)(...Array.from({ length: run.length }, () => ({})));
  }
  return { sent, typed: Object.keys(operations) };
}

describe('the page’s operations', () => {
  const listed = (spawnSync(nativeCore, ['list']).stdout?.toString() ?? '').split(/\s+/).filter(Boolean);

  it('finds the native command’s list of operations', () => {
    expect(listed).toContain('validateTournament');
  });

  it.each(Object.entries(GROUPS))('%s: every name it sends is an operation of the core', async (_, group) => {
    const { sent, typed } = await sentNames(group);
    expect(sent).toHaveLength(typed.length);
    // Each typed operation sends the operation of its own name.
    expect(sent).toEqual(typed);
    expect(sent.filter((name) => !listed.includes(name))).toEqual([]);
  });
});
