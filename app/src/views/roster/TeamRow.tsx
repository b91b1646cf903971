// One team in the teams view: number, name or its edit field, pool label,
// and in all-divisions mode the drag handle and the division picker. A row
// takes plain values and repaints only when one of them changes.
import { useComputed } from '@preact/signals';
import { memo } from 'preact/compat';
import { useDesk } from '../../session/deskContext';
import { removeTeam, saveTeamRename, startTeamRename } from './actions';
import { DivisionPicker } from './DivisionPicker';
import { rosterForm } from './state';
import { DRAG_IMAGE_OFFSET, teamNumber, VIEW_TEXT } from './texts';

export interface TeamRowProps {
  teamId: string;
  name: string;
  divisionId: string;
  index: number;
  allMode: boolean;
  /** The team's pool, when it has one. */
  poolName?: string;
  divisionHasPools: boolean;
}

function TeamNameEdit() {
  const desk = useDesk();
  const form = rosterForm.of(desk);
  return (
    <input
      class="inline-edit team-row__name"
      type="text"
      aria-label={VIEW_TEXT.teamNameLabel}
      value={form.teamEditText.value}
      onInput={(event) => (form.teamEditText.value = (event.currentTarget as HTMLInputElement).value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') void saveTeamRename(desk);
      }}
    />
  );
}

function TeamRowView({ teamId, name, divisionId, index, allMode, poolName, divisionHasPools }: TeamRowProps) {
  const desk = useDesk();
  const form = rosterForm.of(desk);
  // Only the rows whose editing changed repaint when an edit starts or ends.
  const editing = useComputed(() => form.editingTeamId.value === teamId).value;
  return (
    <li
      class="team-row"
      data-team-id={teamId}
      draggable={allMode}
      onDragStart={(event) => {
        if (!allMode || !event.dataTransfer) {
          event.preventDefault();
          return;
        }
        form.draggedTeamId.value = teamId;
        event.dataTransfer.setData('text/plain', teamId);
        event.dataTransfer.effectAllowed = 'move';
        event.dataTransfer.setDragImage(
          event.currentTarget as Element,
          DRAG_IMAGE_OFFSET.x,
          DRAG_IMAGE_OFFSET.y,
        );
      }}
      onDragEnd={() => (form.draggedTeamId.value = '')}
    >
      <span class="team-row__number">{teamNumber(index)}</span>
      {allMode && (
        <span class="team-row__handle" aria-hidden="true">
          {VIEW_TEXT.dragHandle}
        </span>
      )}
      {editing ? <TeamNameEdit /> : <span class="team-row__name">{name}</span>}
      <span
        class={[
          'team-row__pool',
          poolName !== undefined ? '' : 'team-row__pool--none',
          divisionHasPools ? '' : 'team-row__pool--hidden',
        ].join(' ')}
      >
        {poolName ?? VIEW_TEXT.notAssigned}
      </span>
      {allMode && <DivisionPicker teamId={teamId} teamName={name} divisionId={divisionId} />}
      <div class="team-row__actions">
        {editing ? (
          <button type="button" class="button button--small" onClick={() => void saveTeamRename(desk)}>
            {VIEW_TEXT.save}
          </button>
        ) : (
          <button
            type="button"
            class="button button--small"
            onClick={() => startTeamRename(desk, { id: teamId, name })}
          >
            {VIEW_TEXT.edit}
          </button>
        )}
        <button
          type="button"
          class="button button--small button--danger-quiet"
          onClick={() => void removeTeam(desk, teamId)}
        >
          {VIEW_TEXT.remove}
        </button>
      </div>
    </li>
  );
}

export const TeamRow = memo(TeamRowView);
