// The teams view: register, rename and remove the teams of the selected
// division, or, with all divisions in scope, see every division's teams and
// move them between divisions by picker or by drag and drop.
import { useRef } from 'preact/hooks';
import type { Division, Team } from '../core/types';
import { useDesk, useDeskState } from '../frame/deskContext';
import { isAllDivisionsMode, selectedDivision } from '../frame/navigation';
import { addTeam, moveTeamBetweenDivisions } from './rosterActions';
import { teamCountLabel, VIEW_TEXT } from './texts';
import { TeamRow } from './TeamRow';

function TeamsCard({ teams, allMode, count }: { teams: Team[]; allMode: boolean; count: string }) {
  return (
    <section class="card teams-card">
      <header class="teams-card__header">
        <h3 class="card__heading">{VIEW_TEXT.teamsCard}</h3>
        <span class="teams-card__count">{count}</span>
      </header>
      <ol class="team-rows">
        {teams.map((team, index) => (
          <TeamRow key={team.id} team={team} index={index} allMode={allMode} />
        ))}
      </ol>
    </section>
  );
}

function DivisionSection({ division, teams }: { division: Division; teams: Team[] }) {
  const desk = useDesk();
  return (
    <section
      class="division-section"
      data-division-id={division.id}
      aria-label={division.name}
      onDragOver={(event) => {
        event.preventDefault();
        if (event.dataTransfer) event.dataTransfer.dropEffect = 'move';
      }}
      onDrop={(event) => {
        event.preventDefault();
        const teamId = event.dataTransfer?.getData('text/plain') || desk.state.roster.draggedTeamId;
        if (teamId) void moveTeamBetweenDivisions(desk, teamId, division.id);
      }}
    >
      <h2 class="division-section__name">{division.name}</h2>
      <TeamsCard teams={teams} allMode count={teamCountLabel(teams.length, false)} />
    </section>
  );
}

function ImportTeamsButton({ defaultDivisionId }: { defaultDivisionId?: string }) {
  const desk = useDesk();
  return (
    <button type="button" class="button" onClick={() => desk.openImportDialog(defaultDivisionId)}>
      {VIEW_TEXT.importTeams}
    </button>
  );
}

export function TeamsView() {
  const desk = useDesk();
  const { open, navigation, divisionOrder, roster } = useDeskState();
  const nameField = useRef<HTMLInputElement>(null);
  if (!open) return null;
  const allMode = isAllDivisionsMode(open, navigation);
  const selected = selectedDivision(open, navigation.scope);
  // The import dialog's default division: the one division chosen in scope.
  const importDivision = open.divisions.some((division) => division.id === navigation.scope)
    ? navigation.scope
    : undefined;
  const teamsOf = (divisionId: string) => open.teams.filter((team) => team.divisionId === divisionId);

  const toolbar = !allMode && (
    <div class="toolbar">
      {selected && <h2 class="toolbar__title">{selected.name}</h2>}
      <input
        ref={nameField}
        class="toolbar__field"
        type="text"
        placeholder={VIEW_TEXT.newTeamPlaceholder}
        aria-label={VIEW_TEXT.newTeamPlaceholder}
        value={roster.newTeamName}
        onInput={(event) => desk.updateRoster({ newTeamName: (event.currentTarget as HTMLInputElement).value })}
        onKeyDown={(event) => {
          if (event.key === 'Enter') void addTeam(desk);
        }}
      />
      <button type="button" class="button button--primary" onClick={() => void addTeam(desk)}>
        {VIEW_TEXT.addTeam}
      </button>
      {open.teams.length > 0 && <ImportTeamsButton defaultDivisionId={importDivision} />}
      <span class="toolbar__spacer" />
      {open.divisions.length === 0 && (
        <button type="button" class="button page-action" onClick={() => desk.navigateTo('pools')}>
          {VIEW_TEXT.poolsPageAction}
        </button>
      )}
    </div>
  );

  let body;
  if (open.divisions.length === 0) {
    body = (
      <div class="empty-panel">
        <span class="empty-panel__icon" aria-hidden="true">
          {VIEW_TEXT.teamsIcon}
        </span>
        <h2 class="empty-panel__title">{VIEW_TEXT.addDivisionFirst}</h2>
        <button type="button" class="button button--primary" onClick={() => desk.navigateTo('divisions')}>
          {VIEW_TEXT.goToDivisions}
        </button>
      </div>
    );
  } else if (allMode) {
    const sections = divisionOrder.filter((division) => teamsOf(division.id).length > 0);
    body =
      sections.length === 0 ? (
        <div class="empty-panel">
          <span class="empty-panel__icon" aria-hidden="true">
            {VIEW_TEXT.teamsIcon}
          </span>
          <h2 class="empty-panel__title">{VIEW_TEXT.teamsHeading}</h2>
          <p class="muted">{VIEW_TEXT.noTeamsYet}</p>
          <ImportTeamsButton />
        </div>
      ) : (
        <div class="division-sections">
          {sections.map((division) => (
            <DivisionSection key={division.id} division={division} teams={teamsOf(division.id)} />
          ))}
        </div>
      );
  } else if (selected && teamsOf(selected.id).length > 0) {
    const teams = teamsOf(selected.id);
    body = <TeamsCard teams={teams} allMode={false} count={teamCountLabel(teams.length, true)} />;
  } else {
    body = (
      <div class="empty-panel">
        <span class="empty-panel__icon" aria-hidden="true">
          {VIEW_TEXT.teamsIcon}
        </span>
        <h2 class="empty-panel__title">{VIEW_TEXT.noTeamsInDivision}</h2>
        <div class="empty-panel__actions">
          <button type="button" class="button button--primary" onClick={() => nameField.current?.focus()}>
            {VIEW_TEXT.addFirstTeam}
          </button>
          {open.teams.length === 0 && <ImportTeamsButton defaultDivisionId={importDivision} />}
        </div>
      </div>
    );
  }

  return (
    <div class="roster-view">
      {toolbar}
      {body}
    </div>
  );
}
