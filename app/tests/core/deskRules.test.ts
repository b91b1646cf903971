// The desk's rules and views answer through the WebAssembly module exactly as
// through the native command, under the names the typed operations send.
import { spawnSync } from 'node:child_process';
import { beforeAll, describe, expect, it } from 'vitest';
import { CoreError, invokeWith, type CoreCall, type CoreDoor } from '../../src/core/door';
import { deskRulesOperations } from '../../src/core/operations/deskRules';
import { deskViewsOperations } from '../../src/core/operations/deskViews';
import type { Tournament } from '../../src/core/types';
import { nativeCore } from '../support/paths';
import { loadWasmCore } from '../support/wasmCore';

const ZONE = 'America/New_York';

const division = (id: string, name: string) => ({
  id, tournamentId: 'tour-1', name, startTime: '2025-03-05T09:00',
  poolCount: 1, poolRoundCount: 1, gameMinutes: 13, minimumRestMinutes: 15, playoffTeamCount: 2,
});

// "d1" has a pool and one match; "d2" a team and nothing generated.
const tournament: Tournament = {
  id: 'tour-1',
  name: 'Spring Open',
  date: '2025-03-05',
  location: '',
  courtCount: 4,
  createdAt: '2025-03-01T12:00:00.000Z',
  updatedAt: '2025-03-01T12:00:00.000Z',
  divisions: [division('d1', 'Mixed'), division('d2', 'Open')],
  teams: [
    { id: 't1', divisionId: 'd1', name: 'Ana / Bo' },
    { id: 't2', divisionId: 'd1', name: 'Cy / Di' },
    { id: 't3', divisionId: 'd2', name: 'Ed / Flo' },
  ],
  pools: [{ id: 'p1', divisionId: 'd1', name: 'Pool A', sortOrder: 0 }],
  poolMemberships: [{ poolId: 'p1', teamId: 't1' }, { poolId: 'p1', teamId: 't2' }],
  matches: [{
    id: 'm1', divisionId: 'd1', matchType: 'pool', poolId: 'p1', roundNumber: 1,
    teamAId: 't1', teamBId: 't2', status: 'scheduled',
  }],
  playoffMatches: [],
  standingsDraws: {},
  generation: { pools: {} },
};

function native(operation: string, args: string): string {
  const run = spawnSync(nativeCore, ['invoke', operation], { input: args, env: { ...process.env, TZ: ZONE } });
  return run.stdout.toString().trimEnd();
}

const RANDOM_ID = /[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}/g;

/** New records' ids are random: the two doors may only differ there. */
function comparable(answer: string): unknown {
  return JSON.parse(answer.replace(RANDOM_ID, 'new'));
}

describe('the desk rules and views through the module', () => {
  let door: CoreDoor;
  let sent: string[];
  let rules: ReturnType<typeof deskRulesOperations>;
  let views: ReturnType<typeof deskViewsOperations>;

  beforeAll(async () => {
    process.env.TZ = ZONE;
    door = await loadWasmCore();
    sent = [];
    // Every call goes through both doors; the answers must agree.
    const bothDoors: CoreCall = async <T>(operation: string, args: object) => {
      sent.push(operation);
      const text = JSON.stringify(args);
      expect(comparable(door.invoke(operation, text))).toEqual(comparable(native(operation, text)));
      return invokeWith<T>(door, operation, args);
    };
    rules = deskRulesOperations(bothDoors);
    views = deskViewsOperations(bothDoors);
  });

  it('fills the create form and makes the tournament from it', async () => {
    expect(await rules.tournamentFormDefaults('2025-03-05T03:00:00.000Z')).toEqual({
      name: '', date: '2025-03-04', location: '', courts: '4',
    });
    const made = await rules.createTournament(
      { name: ' Spring Open ', date: '2025-04-12', location: ' Riverside ', courts: '6' },
      '2025-03-05T15:30:00.000Z',
    );
    expect(made.errors).toEqual([]);
    expect(made.tournament).toMatchObject({
      name: 'Spring Open', location: 'Riverside', courtCount: 6, createdAt: '2025-03-05T15:30:00.000Z',
      divisions: [], generation: { pools: {} },
    });
    const cases: Array<[string, string, string, unknown]> = [
      ['Open', '', '4', { errors: ['Tournament export is missing a date.'] }],
      ['Open', '2025-04-12', '2.5', { errors: ['Tournament export has invalid court count.'] }],
      ['  ', '2025-04-12', '4', { errors: [] }],
      ['Open', '2025-04-12', '0', { errors: [] }],
      ['Open', '2025-04-12', '', { errors: [] }],
    ];
    for (const [name, date, courts, answer] of cases) {
      expect(await rules.createTournament({ name, date, location: '', courts })).toEqual(answer);
    }
  });

  it('tells the workflow’s checklist, next step and where a division’s work goes on', async () => {
    const status = await rules.workflowStatus(tournament);
    expect(status.checklist.map((step) => `${step.mark} ${step.label}`)).toEqual([
      '✓ Set up divisions', '✓ Register teams', '✓ Generate pools & matches',
      '4 Create the schedule', '5 Enter results & standings', '6 Build playoffs',
    ]);
    expect(status.pendingChanges).toBe(true);
    expect(status.nextSteps.teams).toEqual({ label: 'Pools →', target: 'pools' });
    expect(status.nextSteps.playoffs).toBeUndefined();
    expect((await rules.workflowStatus({ ...tournament, divisions: [] })).nextSteps).toEqual({});
    expect(await rules.divisionWorkView(tournament, 'd1')).toBe('schedule');
    expect(await rules.divisionWorkView(tournament, 'd2')).toBe('pools');
  });

  it('shows tournament dates as the desk does', async () => {
    const cases: Array<[string, string]> = [
      ['2025-03-05', 'Mar 5, 2025'], ['2024-02-29', 'Feb 29, 2024'], ['2025-02-29', '2025-02-29'], ['soon', 'soon'],
    ];
    for (const [date, shown] of cases) {
      expect(await rules.formatTournamentDate(date)).toBe(shown);
    }
  });

  it('asks before a roster change discards generated data, and says when nothing changed', async () => {
    expect(await rules.planRosterChange(tournament, { change: 'moveTeamToDivision', teamId: 't3', divisionId: 'd1' }))
      .toEqual({
        action: 'confirm',
        discards: true,
        question: 'Move Ed / Flo to Mixed? This will clear pools, matches, schedules, results, and playoffs for both divisions so they can be rebuilt.',
        notice: 'Ed / Flo moved to Mixed.',
      });
    expect(await rules.planRosterChange(tournament, { change: 'removeTeam', teamId: 't3' }))
      .toEqual({ action: 'apply', discards: false });
    expect((await rules.planRosterChange(tournament, { change: 'deleteDivision', divisionId: 'd2' })).question)
      .toBe('Delete Open and its teams, pools, schedule, and results?');
    const stay = await rules.changeRoster(tournament, { change: 'moveTeamToPool', teamId: 't1', poolId: 'p1' });
    expect(stay).toEqual({ tournament, changed: false });
    const moved = await rules.changeRoster(tournament, { change: 'moveTeamToDivision', teamId: 't3', divisionId: 'd1' });
    expect(moved.changed).toBe(true);
    expect(moved.tournament.pools).toEqual([]);
    await expect(rules.changeRoster(tournament, { change: 'moveTeamToPool', teamId: 't3', poolId: 'p1' }))
      .rejects.toEqual(new CoreError('Teams can only move within their division.'));
  });

  it('gives the settings fields’ values and the page’s limits', async () => {
    expect(await rules.divisionSettingValue('poolCount', '0')).toBe(1);
    expect(await rules.divisionSettingValue('gameMinutes', '')).toBe(0);
    expect(await rules.divisionSettingValue('startTime', '2025-03-05T10:30')).toBe('2025-03-05T10:30');
    await expect(rules.divisionSettingValue('gameMinutes', 'ten')).rejects.toThrow('Game minutes must be a number.');
    expect(await rules.deskLimits()).toEqual({
      importLimits: { fileBytes: 10 * 1024 * 1024, sheets: 24, rowsPerSheet: 5000, cells: 100_000 },
      liveSnapshotSchemaVersion: 1,
    });
  });

  it('shows the pools view, asks before discarding matches and says what generating did', async () => {
    const view = await views.poolsView(tournament, ['d1', 'd2'], true);
    expect(view).toMatchObject({
      panel: 'pools',
      generateLabel: '⤨ Generate all pools',
      readyLabel: 'Generate all pools',
      question: 'Regenerate pools and discard all divisions’ pool schedules and results?',
    });
    expect(view.sections.map((section) => [section.name, section.teamCountLabel])).toEqual([['Mixed', '2 teams']]);
    expect(view.sections[0]?.pools[0]?.members.map((member) => member.moveLabel))
      .toEqual(['Move Ana / Bo to pool', 'Move Cy / Di to pool']);
    expect((await views.poolsView(tournament, ['d2'], false)).panel).toBe('ready');
    const generated = await views.runPoolGeneration(tournament, ['d2'], false, [0.5]);
    expect(generated.notice).toBe('Pools generated.');
    expect(generated.tournament.pools.filter((pool) => pool.divisionId === 'd2')).toHaveLength(1);
  });

  it('shows the schedule view and runs the schedule action', async () => {
    const view = await views.scheduleView(tournament, ['d1'], false, 'scheduled');
    expect(view).toMatchObject({
      showHeader: true, heading: 'Mixed', showToolbar: true, showDisplayFilter: false, showPrint: false,
      scheduleButton: { label: 'Generate schedule', primary: true }, rows: [],
      empty: {
        icon: '◷', heading: 'No schedule yet',
        text: 'Now that pools have been assigned for this division, create a fixed-court schedule.',
        button: { label: 'Generate schedule', target: 'schedule' },
      },
    });
    const run = await views.runScheduleGeneration(tournament, ['d1'], false, [0.5]);
    expect(run.error).toBeUndefined();
    expect(run.notice).toBe('Pool schedule generated.');
    const after = await views.scheduleView(run.tournament!, ['d1'], false, 'scheduled');
    expect(after.rows.map((row) => [row.court, row.teams, row.status])).toEqual([['C1', 'Ana / Bo vs Cy / Di', 'Scheduled']]);
    // "Open" has no pools yet, which the schedule plan reports at once.
    expect(after.scheduleButton).toEqual({ label: 'Re-generate schedule', primary: false });
  });

  it('previews the score sheets of a round and lists the pending changes in one call', async () => {
    const run = await views.runScheduleGeneration(tournament, ['d1'], false, [0.5]);
    const sheets = await views.scoreSheetsView(run.tournament!, ['d1', 'd2'], true, 'all');
    expect(sheets).toMatchObject({
      showHeader: true, showRoundFilter: true, round: 'all', printLabel: '▤ Print 1 sheets',
      roundOptions: [{ value: 'all', label: 'All rounds' }, { value: '1', label: 'Round 1' }],
      printMatchIds: ['m1'],
      cards: [{
        matchId: 'm1', court: 'Court 1', time: '9:00 AM', teamA: 'Ana / Bo', teamB: 'Cy / Di',
        meta: 'Mixed — Pool A · Round 1',
      }],
    });
    expect(sheets.heading).toBeUndefined();
    expect(sheets.empty).toBeUndefined();
    const noRound = await views.scoreSheetsView(run.tournament!, ['d1'], false, '2');
    expect(noRound).toMatchObject({
      heading: 'Mixed', round: '2', printLabel: '▤ Print 0 sheets', cards: [], printMatchIds: [],
      empty: {
        icon: '▤', heading: 'No scheduled matches', text: 'Generate the schedule to create printable score sheets.',
        button: { label: 'Go to schedule', target: 'schedule' },
      },
    });
    const bare = { ...tournament, divisions: [], teams: [], pools: [], poolMemberships: [], matches: [] };
    expect(await views.scoreSheetsView(bare, [], true, 'all')).toMatchObject({
      showHeader: true, showRoundFilter: false, pageAction: 'Enter results →', cards: [],
    });

    // "Open" has no pools yet, which the schedule plan reports at once.
    const pending = await views.pendingChanges(run.tournament!);
    expect(pending.rows).toEqual([{
      key: 'Schedule-schedule-pools-d2-0',
      line: 'Schedule: Open: pools changed',
      detail: 'The schedule would use the current pool assignments and structure.',
    }]);
  });

  it('sends every typed operation under its own name, one the core lists', () => {
    const listed = spawnSync(nativeCore, ['list']).stdout.toString().split(/\s+/);
    const typed = [...Object.keys(deskRulesOperations()), ...Object.keys(deskViewsOperations())];
    expect([...new Set(sent)].sort()).toEqual([...typed].sort());
    expect(typed.filter((name) => !listed.includes(name))).toEqual([]);
  });
});
