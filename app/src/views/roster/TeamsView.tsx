// The teams view: register, rename and remove the teams of the selected
// division, or, with all divisions in scope, see every division's teams and
// move them between divisions by picker or by drag and drop.
import type { RefObject } from 'preact';
import { useRef } from 'preact/hooks';
import type { Division, Team, Tournament } from '../../core/types';
import { useDesk } from '../../session/deskContext';
import { isAllDivisionsMode, selectedDivision } from '../../session/navigation';
import { openImportDialog } from '../import/state';
import { addTeam, moveTeamBetweenDivisions } from './actions';
import { rosterForm } from './state';
import { teamCountLabel, VIEW_TEXT } from './texts';
import { TeamRow } from './TeamRow';

/** What each row shows besides the team: its pool, and whether its division has pools. */
interface RowFacts {
  poolNameOf: (teamId: string) => string | undefined;
  divisionHasPools: (divisionId: string) => boolean;
}

// Looked up once per paint: a thousand rows must not each search the lists.
function rowFacts(tournament: Tournament): RowFacts {
  const poolNames = new Map(tournament.pools.map((pool) => [pool.id, pool.name]));
  const poolOfTeam = new Map<string, string>();
  for (const membership of tournament.poolMemberships) {
    if (!poolOfTeam.has(membership.teamId)) poolOfTeam.set(membership.teamId, membership.poolId);
  }
  const divisionsWithPools = new Set(tournament.pools.map((pool) => pool.divisionId));
  return {
    poolNameOf: (teamId) => {
      const poolId = poolOfTeam.get(teamId);
      return poolId === undefined ? undefined : poolNames.get(poolId);
    },
    divisionHasPools: (divisionId) => divisionsWithPools.has(divisionId),
  };
}

function teamsByDivision(tournament: Tournament): Map<string, Team[]> {
  const byDivision = new Map<string, Team[]>();
  for (const team of tournament.teams) {
    const list = byDivision.get(team.divisionId);
    if (list) list.push(team);
    else byDivision.set(team.divisionId, [team]);
  }
  return byDivision;
}

interface TeamsCardProps {
  teams: Team[];
  allMode: boolean;
  count: string;
  facts: RowFacts;
}

function TeamsCard({ teams, allMode, count, facts }: TeamsCardProps) {
  return (
    <section class="card teams-card">
      <header class="teams-card__header">
        <h3 class="card__heading">{VIEW_TEXT.teamsCard}</h3>
        <span class="teams-card__count">{count}</span>
      </header>
      <ol class="team-rows">
        {teams.map((team, index) => (
          <TeamRow
            key={team.id}
            teamId={team.id}
            name={team.name}
            divisionId={team.divisionId}
            index={index}
            allMode={allMode}
            poolName={facts.poolNameOf(team.id)}
            divisionHasPools={facts.divisionHasPools(team.divisionId)}
          />
        ))}
      </ol>
    </section>
  );
}

function DivisionSection({ division, teams, facts }: { division: Division; teams: Team[]; facts: RowFacts }) {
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
        const teamId = event.dataTransfer?.getData('text/plain') || rosterForm.of(desk).draggedTeamId.peek();
        if (teamId) void moveTeamBetweenDivisions(desk, teamId, division.id);
      }}
    >
      <h2 class="division-section__name">{division.name}</h2>
      <TeamsCard teams={teams} allMode count={teamCountLabel(teams.length, false)} facts={facts} />
    </section>
  );
}

function ImportTeamsButton({ defaultDivisionId }: { defaultDivisionId?: string }) {
  const desk = useDesk();
  return (
    <button type="button" class="button" onClick={() => openImportDialog(desk, defaultDivisionId)}>
      {VIEW_TEXT.importTeams}
    </button>
  );
}

function NewTeamField({ fieldRef }: { fieldRef: RefObject<HTMLInputElement> }) {
  const desk = useDesk();
  const form = rosterForm.of(desk);
  return (
    <input
      ref={fieldRef}
      class="toolbar__field"
      type="text"
      placeholder={VIEW_TEXT.newTeamPlaceholder}
      aria-label={VIEW_TEXT.newTeamPlaceholder}
      value={form.newTeamName.value}
      onInput={(event) => (form.newTeamName.value = (event.currentTarget as HTMLInputElement).value)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') void addTeam(desk);
      }}
    />
  );
}

export function TeamsView() {
  const desk = useDesk();
  const open = desk.open.value;
  const navigation = desk.navigation.value;
  const divisionOrder = desk.divisionOrder.value;
  const nameField = useRef<HTMLInputElement>(null);
  if (!open) return null;
  const allMode = isAllDivisionsMode(open, navigation);
  const selected = selectedDivision(open, navigation.scope);
  // The import dialog's default division: the one division chosen in scope.
  const importDivision = open.divisions.some((division) => division.id === navigation.scope)
    ? navigation.scope
    : undefined;
  const byDivision = teamsByDivision(open);
  const teamsOf = (divisionId: string) => byDivision.get(divisionId) ?? [];
  const facts = rowFacts(open);

  const toolbar = !allMode && (
    <div class="toolbar">
      {selected && <h2 class="toolbar__title">{selected.name}</h2>}
      <NewTeamField fieldRef={nameField} />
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
            <DivisionSection key={division.id} division={division} teams={teamsOf(division.id)} facts={facts} />
          ))}
        </div>
      );
  } else if (selected && teamsOf(selected.id).length > 0) {
    const teams = teamsOf(selected.id);
    body = (
      <TeamsCard teams={teams} allMode={false} count={teamCountLabel(teams.length, true)} facts={facts} />
    );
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
