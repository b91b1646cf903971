// The teams view: register, rename and remove the teams of the selected
// division, or, with all divisions in scope, see every division's teams and
// move them between divisions by picker or by drag and drop.
import type { RefObject } from 'preact';
import { useRef } from 'preact/hooks';
import type { Division, Team, Tournament } from '../../core/types';
import { useDesk } from '../../session/deskContext';
import { isAllDivisionsMode, selectedDivision } from '../../session/navigation';
import { openImportDialog } from '../import/actions';
import { addTeam, moveTeamBetweenDivisions } from './actions';
import { rosterForm } from './state';
import { EmptyPanelFrame } from '../EmptyPanelView';
import { useShownOnce } from '../onScreen';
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

// A long list is drawn in chunks of rows: the first screenful of the view
// at once, every later chunk when it comes near the screen. Until then a
// chunk is one empty item of about its height, so the page scrolls as it will.
const ROWS_PER_CHUNK = 24;
const ROWS_DRAWN_AT_ONCE = 24;
const ROW_HEIGHT_ESTIMATE_PX = 47;

interface RowsProps {
  teams: Team[];
  /** The place of the first of these teams in its division's list. */
  firstIndex: number;
  allMode: boolean;
  facts: RowFacts;
}

function Rows({ teams, firstIndex, allMode, facts }: RowsProps) {
  return (
    <>
      {teams.map((team, offset) => (
        <TeamRow
          key={team.id}
          teamId={team.id}
          name={team.name}
          divisionId={team.divisionId}
          index={firstIndex + offset}
          allMode={allMode}
          poolName={facts.poolNameOf(team.id)}
          divisionHasPools={facts.divisionHasPools(team.divisionId)}
        />
      ))}
    </>
  );
}

function LaterRows(props: RowsProps) {
  const placeholder = useRef<HTMLLIElement>(null);
  const [shown] = useShownOnce(placeholder, 'sight');
  if (shown) return <Rows {...props} />;
  const height = `${props.teams.length * ROW_HEIGHT_ESTIMATE_PX}px`;
  return <li ref={placeholder} class="team-rows__later" style={{ height }} aria-hidden="true" />;
}

interface TeamsCardProps {
  teams: Team[];
  allMode: boolean;
  count: string;
  facts: RowFacts;
  /** How many rows of the view come before this card's. */
  rowsBefore: number;
}

function TeamsCard({ teams, allMode, count, facts, rowsBefore }: TeamsCardProps) {
  const chunks: Team[][] = [];
  for (let start = 0; start < teams.length; start += ROWS_PER_CHUNK) {
    chunks.push(teams.slice(start, start + ROWS_PER_CHUNK));
  }
  return (
    <section class="card teams-card">
      <header class="teams-card__header">
        <h3 class="card__heading">{VIEW_TEXT.teamsCard}</h3>
        <span class="teams-card__count">{count}</span>
      </header>
      <ol class="team-rows" style={{ '--team-row-height': `${ROW_HEIGHT_ESTIMATE_PX}px` }}>
        {chunks.map((chunk, number) => {
          const firstIndex = number * ROWS_PER_CHUNK;
          const props = { teams: chunk, firstIndex, allMode, facts };
          const first = chunk[0]?.id ?? String(number);
          return rowsBefore + firstIndex < ROWS_DRAWN_AT_ONCE ? (
            <Rows key={first} {...props} />
          ) : (
            <LaterRows key={first} {...props} />
          );
        })}
      </ol>
    </section>
  );
}

interface DivisionSectionProps {
  division: Division;
  teams: Team[];
  facts: RowFacts;
  rowsBefore: number;
}

function DivisionSection({ division, teams, facts, rowsBefore }: DivisionSectionProps) {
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
      <TeamsCard
        teams={teams}
        allMode
        count={teamCountLabel(teams.length, false)}
        facts={facts}
        rowsBefore={rowsBefore}
      />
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
      <EmptyPanelFrame icon={VIEW_TEXT.teamsIcon} heading={VIEW_TEXT.addDivisionFirst}>
        <button type="button" class="button button--primary" onClick={() => desk.navigateTo('divisions')}>
          {VIEW_TEXT.goToDivisions}
        </button>
      </EmptyPanelFrame>
    );
  } else if (allMode) {
    const sections = divisionOrder.filter((division) => teamsOf(division.id).length > 0);
    const rowsBeforeSection = new Map<string, number>();
    let rows = 0;
    for (const division of sections) {
      rowsBeforeSection.set(division.id, rows);
      rows += teamsOf(division.id).length;
    }
    body =
      sections.length === 0 ? (
        <EmptyPanelFrame icon={VIEW_TEXT.teamsIcon} heading={VIEW_TEXT.teamsHeading} text={VIEW_TEXT.noTeamsYet}>
          <ImportTeamsButton />
        </EmptyPanelFrame>
      ) : (
        <div class="division-sections">
          {sections.map((division) => (
            <DivisionSection
              key={division.id}
              division={division}
              teams={teamsOf(division.id)}
              facts={facts}
              rowsBefore={rowsBeforeSection.get(division.id) ?? 0}
            />
          ))}
        </div>
      );
  } else if (selected && teamsOf(selected.id).length > 0) {
    const teams = teamsOf(selected.id);
    body = (
      <TeamsCard
        teams={teams}
        allMode={false}
        count={teamCountLabel(teams.length, true)}
        facts={facts}
        rowsBefore={0}
      />
    );
  } else {
    body = (
      <EmptyPanelFrame icon={VIEW_TEXT.teamsIcon} heading={VIEW_TEXT.noTeamsInDivision}>
        <div class="empty-panel__actions">
          <button type="button" class="button button--primary" onClick={() => nameField.current?.focus()}>
            {VIEW_TEXT.addFirstTeam}
          </button>
          {open.teams.length === 0 && <ImportTeamsButton defaultDivisionId={importDivision} />}
        </div>
      </EmptyPanelFrame>
    );
  }

  return (
    <div class="roster-view">
      {toolbar}
      {body}
    </div>
  );
}
