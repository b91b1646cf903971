// A sealed tournament's text is written once and handed to the core in
// parts, alone or in a list: the answers are those of the plain path, a
// record that is not frozen is always written afresh, and non-ASCII names
// survive the bytes.
import { beforeAll, describe, expect, it } from 'vitest';
import type { CoreDoor } from '../../src/core/coreModule';
import { invokeWith, sealRecord } from '../../src/core/door';
import { division, tournament } from '../frame/fixtures';
import { loadWasmCore } from '../support/wasmCore';

let door: CoreDoor;
beforeAll(async () => {
  door = await loadWasmCore();
});

const record = () =>
  tournament({
    name: 'Club Night — “Mixed” 3.5 ’25',
    divisions: [division('gold', 'Gold ★'), division('silver', 'Silver')],
    teams: [
      { id: 'a', divisionId: 'gold', name: 'Zoë / Ana' },
      { id: 'b', divisionId: 'gold', name: 'Bo → Chen' },
    ],
  });

describe('sealed records at the door', () => {
  it('the module offers the door in parts', () => {
    expect(typeof door.invokeParts).toBe('function');
  });

  it.each([
    ['with no other argument', 'workflowStatus', {}],
    ['with other arguments after it', 'poolsView', { divisionIds: ['gold'], allDivisions: false }],
    ['with text arguments to escape', 'scheduleView', { divisionIds: ['gold', '"quoted"'], allDivisions: true, show: 'all' }],
  ])('answers as the plain path does (%s)', (_label, operation, rest) => {
    const plain = invokeWith(door, operation, { tournament: record(), ...rest });
    const sealed = sealRecord(record());
    expect(invokeWith(door, operation, { tournament: sealed, ...rest })).toEqual(plain);
    // The second call reuses the text written by the first.
    expect(invokeWith(door, operation, { tournament: sealed, ...rest })).toEqual(plain);
  });

  it('a list of tournaments answers as the plain path does, each sealed one from its text', () => {
    const other = { ...record(), id: 'tournament-2', name: 'Second Night' };
    const plain = invokeWith(door, 'serializeLocalTournamentsDocument', { tournaments: [record(), other] });
    const sealed = sealRecord(record());
    // Its text written first by another call, as a view writes the open tournament's.
    invokeWith(door, 'workflowStatus', { tournament: sealed });
    expect(invokeWith(door, 'serializeLocalTournamentsDocument', { tournaments: [sealed, other] })).toBe(plain);
    expect(invokeWith(door, 'serializeLocalTournamentsDocument', { tournaments: [other, sealed] })).toBe(
      invokeWith(door, 'serializeLocalTournamentsDocument', { tournaments: [other, record()] }),
    );
  });

  it('a record that is not sealed is written afresh on every call', () => {
    const open = record();
    expect(invokeWith(door, 'tournamentFileSlug', { tournament: open })).toBe('club-night-mixed-3-5-25');
    open.name = 'Renamed';
    expect(invokeWith(door, 'tournamentFileSlug', { tournament: open })).toBe('renamed');
  });

  it('sealing freezes the record and its lists', () => {
    const sealed = sealRecord(record());
    expect(Object.isFrozen(sealed)).toBe(true);
    expect(Object.isFrozen(sealed.teams)).toBe(true);
    expect(() => (sealed.teams as unknown[]).push({})).toThrow(TypeError);
  });
});
