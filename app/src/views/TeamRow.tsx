// One team in the teams view: number, name or its edit field, pool label,
// and in all-divisions mode the drag handle and the division picker.
import type { Team } from '../core/types';
import { useDesk, useDeskState } from '../frame/deskContext';
import {
  moveTeamBetweenDivisions,
  removeTeam,
  saveTeamRename,
  startTeamRename,
} from './rosterActions';
import { DRAG_IMAGE_OFFSET, teamNumber, VIEW_TEXT } from './texts';

interface Props {
  team: Team;
  index: number;
  allMode: boolean;
}

export function TeamRow({ team, index, allMode }: Props) {
  const desk = useDesk();
  const { open, divisionOrder, roster } = useDeskState();
  if (!open) return null;
  const editing = roster.teamEdit?.id === team.id ? roster.teamEdit : undefined;
  const membership = open.poolMemberships.find((entry) => entry.teamId === team.id);
  const pool = membership && open.pools.find((candidate) => candidate.id === membership.poolId);
  const divisionHasPools = open.pools.some((candidate) => candidate.divisionId === team.divisionId);
  return (
    <li
      class="team-row"
      data-team-id={team.id}
      draggable={allMode}
      onDragStart={(event) => {
        if (!allMode || !event.dataTransfer) {
          event.preventDefault();
          return;
        }
        desk.updateRoster({ draggedTeamId: team.id });
        event.dataTransfer.setData('text/plain', team.id);
        event.dataTransfer.effectAllowed = 'move';
        event.dataTransfer.setDragImage(
          event.currentTarget as Element,
          DRAG_IMAGE_OFFSET.x,
          DRAG_IMAGE_OFFSET.y,
        );
      }}
      onDragEnd={() => desk.updateRoster({ draggedTeamId: '' })}
    >
      <span class="team-row__number">{teamNumber(index)}</span>
      {allMode && (
        <span class="team-row__handle" aria-hidden="true">
          {VIEW_TEXT.dragHandle}
        </span>
      )}
      {editing ? (
        <input
          class="inline-edit team-row__name"
          type="text"
          aria-label={VIEW_TEXT.teamNameLabel}
          value={editing.text}
          onInput={(event) =>
            desk.updateRoster({
              teamEdit: { id: team.id, text: (event.currentTarget as HTMLInputElement).value },
            })
          }
          onKeyDown={(event) => {
            if (event.key === 'Enter') void saveTeamRename(desk);
          }}
        />
      ) : (
        <span class="team-row__name">{team.name}</span>
      )}
      <span
        class={[
          'team-row__pool',
          pool ? '' : 'team-row__pool--none',
          divisionHasPools ? '' : 'team-row__pool--hidden',
        ].join(' ')}
      >
        {pool ? pool.name : VIEW_TEXT.notAssigned}
      </span>
      {allMode && (
        <select
          class="team-row__division"
          aria-label={VIEW_TEXT.moveToDivision(team.name)}
          value={team.divisionId}
          onChange={(event) => {
            const select = event.currentTarget as HTMLSelectElement;
            const target = select.value;
            select.value = team.divisionId;
            void moveTeamBetweenDivisions(desk, team.id, target);
          }}
        >
          {divisionOrder.map((division) => (
            <option key={division.id} value={division.id}>
              {division.name}
            </option>
          ))}
        </select>
      )}
      <div class="team-row__actions">
        {editing ? (
          <button type="button" class="button button--small" onClick={() => void saveTeamRename(desk)}>
            {VIEW_TEXT.save}
          </button>
        ) : (
          <button type="button" class="button button--small" onClick={() => startTeamRename(desk, team)}>
            {VIEW_TEXT.edit}
          </button>
        )}
        <button
          type="button"
          class="button button--small button--danger-quiet"
          onClick={() => void removeTeam(desk, team.id)}
        >
          {VIEW_TEXT.remove}
        </button>
      </div>
    </li>
  );
}
