// What the spectator sees of a snapshot, with the core building the view
// model: a new snapshot without the chosen division goes back to "All
// divisions", and toggles pressed in quick succession each build on the one
// before.
import { signal } from '@preact/signals';
import { describe, expect, it, vi } from 'vitest';
import type { LiveSnapshot } from '../../src/live/liveTypes';
import { LiveViewerDisplay } from '../../src/viewer/liveViewerDisplay';
import { viewerRules } from './support/viewerRules';

function snapshotWith(...divisions: Array<[string, string]>): LiveSnapshot {
  return {
    schemaVersion: 1,
    tournament: { title: 'Spring Smash', date: '2024-05-01' },
    divisions: divisions.map(([id, name]) => ({
      id,
      name,
      teams: [
        { id: `${id}-a`, name: 'Ana Ruiz' },
        { id: `${id}-b`, name: 'Bo Chen' },
      ],
      matches: [
        {
          id: `${id}-m1`,
          type: 'pool',
          poolId: `${id}-pool`,
          poolName: 'Pool A',
          round: 'Round 1',
          court: 'Court 1',
          teamAId: `${id}-a`,
          teamBId: `${id}-b`,
          teamAName: 'Ana Ruiz',
          teamBName: 'Bo Chen',
          status: 'scheduled',
        },
      ],
      standings: [{ poolId: `${id}-pool`, poolName: 'Pool A', rows: [] }],
    })),
    publishedAt: '2024-05-01T15:00:00.000Z',
  };
}

describe('the spectator display', () => {
  it('goes back to "All divisions" when a new snapshot no longer has the chosen one', async () => {
    const snapshot = signal<LiveSnapshot | null>(snapshotWith(['gold', 'Gold'], ['silver', 'Silver']));
    const display = new LiveViewerDisplay(snapshot, false, viewerRules);
    display.setDivision('silver');
    await vi.waitFor(() => expect(display.model.value?.divisions.map((division) => division.name)).toEqual(['Silver']));
    snapshot.value = snapshotWith(['gold', 'Gold']);
    await vi.waitFor(() => expect(display.filters.value.divisionId).toBe('all'));
    await vi.waitFor(() =>
      expect(display.model.value?.filterStatusLine).toBe('Showing 1 of 1 matches · All divisions · All matches'),
    );
    display.dispose();
  });

  it('asks the core about a new snapshot once when the filters still fit, twice when they were cleaned', async () => {
    // Each question hands the core the whole snapshot, which is large on a
    // tournament day, so a published score must cost one.
    const asked: string[] = [];
    const counting = {
      ...viewerRules,
      liveViewModel: (args: Parameters<typeof viewerRules.liveViewModel>[0]) => {
        asked.push(args.filters.divisionId);
        return viewerRules.liveViewModel(args);
      },
    };
    const snapshot = signal<LiveSnapshot | null>(snapshotWith(['gold', 'Gold'], ['silver', 'Silver']));
    const display = new LiveViewerDisplay(snapshot, false, counting);
    display.setDivision('silver');
    await vi.waitFor(() => expect(display.model.value?.filters.divisionId).toBe('silver'));
    asked.length = 0;
    snapshot.value = snapshotWith(['gold', 'Gold'], ['silver', 'Silver']);
    await vi.waitFor(() => expect(display.model.value?.filters.divisionId).toBe('silver'));
    snapshot.value = snapshotWith(['gold', 'Gold']);
    await vi.waitFor(() => expect(display.model.value?.filters.divisionId).toBe('all'));
    expect(asked).toEqual(['silver', 'silver', 'all']);
    display.dispose();
  });

  it('applies toggles pressed in quick succession one after another', async () => {
    const snapshot = signal<LiveSnapshot | null>(snapshotWith(['gold', 'Gold']));
    const display = new LiveViewerDisplay(snapshot, false, viewerRules);
    await vi.waitFor(() => expect(display.model.value?.divisions[0]?.expanded).toBe(false));
    void display.toggle('gold', { kind: 'division' });
    await display.toggle('gold', { kind: 'pool', poolKey: 'gold-pool' });
    await vi.waitFor(() => {
      const gold = display.model.value?.divisions[0];
      // The division's first press collapses its sections; the pool's press opens its own again.
      expect(gold?.expanded).toBe(true);
      expect(gold?.poolSections.map((pool) => pool.expanded)).toEqual([true]);
      expect(gold?.standings?.expanded).toBe(false);
    });
    display.dispose();
  });
});
