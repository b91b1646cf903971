// The settings grid of the selected division. Each field stores at once
// through the core, which also gives the value a typed text stores.
import { useEffect, useRef, useState } from 'preact/hooks';
import { afterPaint } from '../../platform/afterPaint';
import type { Division, DivisionSettingMember } from '../../core/types';
import { useDesk } from '../../session/deskContext';
import { updateDivisionSetting } from './actions';
import { VIEW_TEXT } from './texts';

const START_TIME_LENGTH = 16;

interface NumberFieldProps {
  label: string;
  value: number;
  min: number;
  max?: number;
  store: (typed: string) => void;
}

// While the field has the focus it shows what is being typed, so that a
// stored value arriving between two keystrokes never overwrites them.
// Storing reads and writes the whole tournament, so the keystroke is shown
// first and stored right after; keystrokes faster than that store only the
// last text, in order with every other action.
export function NumberField({ label, value, min, max, store }: NumberFieldProps) {
  const [typing, setTyping] = useState<string | undefined>(undefined);
  const pending = useRef<{ text: string; cancel: () => void } | undefined>(undefined);
  const storeAfterPaint = (text: string) => {
    pending.current?.cancel();
    const cancel = afterPaint(() => {
      pending.current = undefined;
      store(text);
    });
    pending.current = { text, cancel };
  };
  // A field that goes away still stores what was typed last.
  useEffect(
    () => () => {
      const last = pending.current;
      if (!last) return;
      last.cancel();
      store(last.text);
    },
    [],
  );
  return (
    <label class="field">
      <span class="field__label">{label}</span>
      <input
        type="number"
        step={1}
        min={min}
        max={max}
        value={typing ?? String(value)}
        onInput={(event) => {
          const text = (event.currentTarget as HTMLInputElement).value;
          setTyping(text);
          storeAfterPaint(text);
        }}
        onBlur={() => setTyping(undefined)}
      />
    </label>
  );
}

export function DivisionSettings({ division, teamCount }: { division: Division; teamCount: number }) {
  const desk = useDesk();
  const store = (member: DivisionSettingMember, typed: string) =>
    void updateDivisionSetting(desk, division.id, member, typed);
  const storeTyped = (member: DivisionSettingMember) => (typed: string) => store(member, typed);
  const startTime = division.startTime.slice(0, START_TIME_LENGTH);
  return (
    <div class="settings-grid">
      <label class="field field--time">
        <span class="field__label">{VIEW_TEXT.startTime}</span>
        <input
          key={`${division.id}:${startTime}`}
          type="datetime-local"
          defaultValue={startTime}
          onBlur={(event) => {
            const typed = (event.currentTarget as HTMLInputElement).value;
            if (typed !== startTime) store('startTime', typed);
          }}
        />
      </label>
      <NumberField
        label={VIEW_TEXT.gameMinutes}
        value={division.gameMinutes}
        min={1}
        store={storeTyped('gameMinutes')}
      />
      <NumberField
        label={VIEW_TEXT.minimumRestMinutes}
        value={division.minimumRestMinutes}
        min={0}
        store={storeTyped('minimumRestMinutes')}
      />
      <NumberField
        label={VIEW_TEXT.numberOfPools}
        value={division.poolCount}
        min={1}
        max={Math.max(1, teamCount)}
        store={storeTyped('poolCount')}
      />
      <NumberField
        label={VIEW_TEXT.poolPlayRounds}
        value={division.poolRoundCount}
        min={1}
        store={storeTyped('poolRoundCount')}
      />
    </div>
  );
}
