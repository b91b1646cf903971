// Each feature's state lives as long as the desk and forgets what belonged
// to a tournament at the moments the frame rules say: the import dialog
// closes with its tournament, the schedule filter starts again for each
// opened one, typed scores go with a deleted one.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { Desk } from '../../src/session/desk';
import { LocalTournamentRepository } from '../../src/storage/localTournamentRepository';
import { openImportDialog } from '../../src/views/import/actions';
import { importDialog } from '../../src/views/import/state';
import { resultsState } from '../../src/views/results/state';
import { rosterForm } from '../../src/views/roster/state';
import { SCHEDULE_FILTER_DEFAULT, scheduleState } from '../../src/views/schedule/state';
import { division, tournament } from '../frame/fixtures';
import { MemoryStorage } from '../frame/support/memoryStorage';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

const springOpen = tournament({ divisions: [division('gold', 'Gold')] });

function newDesk(): Desk {
  return new Desk({
    viewer: false,
    repository: async () => new LocalTournamentRepository(new MemoryStorage()),
    ask: () => true,
    timers: { setTimeout: () => 0 },
  });
}

/** Leaves every feature with something typed or chosen. */
function touchEveryFeature(desk: Desk): void {
  openImportDialog(desk, 'gold');
  scheduleState.of(desk).filter.value = 'all';
  resultsState.of(desk).entries.value = { m1: { a: '11', b: '4' }, m2: { a: '7', b: '7' } };
  resultsState.of(desk).messages.value = { m2: 'A match must have one final winner.' };
  rosterForm.of(desk).newTeamName.value = 'Ana Ruiz / Bo Chen';
}

describe('feature state at the desk’s moments', () => {
  let desk: Desk;

  beforeEach(async () => {
    desk = newDesk();
    await desk.openTournament(springOpen);
    touchEveryFeature(desk);
  });

  const cases: Array<[string, (desk: Desk) => Promise<void>, Record<string, unknown>]> = [
    ['closing the tournament', async (d) => d.closeTournament(), {
      importOpen: false, filter: 'all', entries: 2, messages: 1, newTeamName: 'Ana Ruiz / Bo Chen',
    }],
    ['opening a tournament', (d) => d.openTournament(springOpen), {
      importOpen: true, filter: SCHEDULE_FILTER_DEFAULT, entries: 2, messages: 1, newTeamName: 'Ana Ruiz / Bo Chen',
    }],
    ['deleting the tournament', async (d) => {
      await d.deleteOpenTournament();
      await d.deleteOpenTournament();
    }, {
      importOpen: false, filter: SCHEDULE_FILTER_DEFAULT, entries: 0, messages: 0, newTeamName: 'Ana Ruiz / Bo Chen',
    }],
  ];

  it.each(cases)('%s', async (_, moment, expected) => {
    await moment(desk);
    expect({
      importOpen: importDialog.of(desk).state.value.open,
      filter: scheduleState.of(desk).filter.value,
      entries: Object.keys(resultsState.of(desk).entries.value).length,
      messages: Object.keys(resultsState.of(desk).messages.value).length,
      newTeamName: rosterForm.of(desk).newTeamName.value,
    }).toEqual(expected);
  });

  it('keeps one instance per desk, so two desks never share a form', () => {
    const other = newDesk();
    expect(rosterForm.of(other).newTeamName.value).toBe('');
    expect(rosterForm.of(desk)).toBe(rosterForm.of(desk));
  });

  it('opens the import dialog only over an open tournament', () => {
    const idle = newDesk();
    openImportDialog(idle);
    expect(importDialog.of(idle).state.value.open).toBe(false);
  });
});
