// The "Courts" field: each edit shows the typed count at once, so the
// schedule plan follows the typing; committing the field saves it. A count
// the save refuses stays shown as typed, beside the save's sentence.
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
  const [dirty, setDirty] = useState(false);
  // What was typed stays while the record holds it; another count (a restore,
  // another tournament) replaces it.
  const shown = typed !== undefined && Object.is(parsed(typed), courtCount) ? typed : String(courtCount ?? '');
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
