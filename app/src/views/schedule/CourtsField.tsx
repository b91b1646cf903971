// The "Courts" field: each edit shows the typed count at once and the
// schedule plan follows it; committing the field saves it. A count the save
// refuses stays shown as typed, beside the save's sentence.
import { useState } from 'preact/hooks';
import { useDesk } from '../../session/deskContext';
import { commitCourtCount, previewCourtCount, typedCourtCount } from './actions';
import { SCHEDULE_TEXT } from './texts';

function parsed(text: string): number | undefined {
  return text.trim() === '' ? undefined : Number(text);
}

export function CourtsField({ courtCount }: { courtCount: number | undefined }) {
  const desk = useDesk();
  const [typed, setTyped] = useState<string | undefined>(undefined);
  const [focused, setFocused] = useState(false);
  const [dirty, setDirty] = useState(false);
  // While the director types, the field shows what was typed (the plans
  // follow after the paint). Afterwards it keeps it while the record holds
  // it; another count (a restore, another tournament) replaces it.
  const keepTyped = typed !== undefined && (focused || Object.is(parsed(typed), courtCount));
  const shown = keepTyped ? typed : String(courtCount ?? '');
  const commit = () => {
    if (!dirty) return;
    setDirty(false);
    void commitCourtCount(desk);
  };
  return (
    <label class="toolbar__labelled">
      <span>{SCHEDULE_TEXT.courts}</span>
      <input
        class="courts-field"
        type="number"
        min={1}
        step={1}
        inputMode="numeric"
        value={shown}
        onFocus={() => setFocused(true)}
        onBlur={() => setFocused(false)}
        onInput={(event) => {
          const field = event.currentTarget as HTMLInputElement;
          setTyped(field.value);
          setDirty(true);
          void previewCourtCount(desk, typedCourtCount(field));
        }}
        onChange={commit}
        onKeyDown={(event) => {
          if (event.key === 'Enter') commit();
        }}
      />
    </label>
  );
}
