// One division's pools as cards. A team moves to another pool of its
// division by its picker or by dragging its row onto the pool's card.
import type { DivisionPools, PoolCard, PoolMemberRow } from '../../core/operations/deskViews';
import { useDesk } from '../../session/deskContext';
import { moveTeamToPool } from '../roster/actions';
import { rosterForm } from '../roster/state';
import { POOLS_TEXT } from './texts';

type PoolOptions = DivisionPools['options'];

function MemberRow({ member, poolId, options }: { member: PoolMemberRow; poolId: string; options: PoolOptions }) {
  const desk = useDesk();
  const form = rosterForm.of(desk);
  return (
    <li
      class="pool-member"
      data-team-id={member.teamId}
      draggable
      onDragStart={(event) => {
        form.draggedTeamId.value = member.teamId;
        if (event.dataTransfer) {
          event.dataTransfer.setData('text/plain', member.teamId);
          event.dataTransfer.effectAllowed = 'move';
        }
      }}
      onDragEnd={() => (form.draggedTeamId.value = '')}
    >
      <span class="pool-member__handle" aria-hidden="true">
        {POOLS_TEXT.dragHandle}
      </span>
      <span class="pool-member__name">{member.name}</span>
      <select
        class="pool-member__picker"
        aria-label={member.moveLabel}
        value={poolId}
        onChange={(event) => {
          const target = (event.currentTarget as HTMLSelectElement).value;
          if (target !== poolId) void moveTeamToPool(desk, member.teamId, target);
        }}
      >
        {options.map((option) => (
          <option key={option.poolId} value={option.poolId}>
            {option.name}
          </option>
        ))}
      </select>
    </li>
  );
}

function PoolCardView({ pool, options }: { pool: PoolCard; options: PoolOptions }) {
  const desk = useDesk();
  return (
    <section
      class="card pool-card"
      aria-label={pool.name}
      data-pool-id={pool.poolId}
      onDragOver={(event) => {
        event.preventDefault();
        if (event.dataTransfer) event.dataTransfer.dropEffect = 'move';
      }}
      onDrop={(event) => {
        event.preventDefault();
        const teamId = rosterForm.of(desk).draggedTeamId.peek() || event.dataTransfer?.getData('text/plain');
        if (teamId) void moveTeamToPool(desk, teamId, pool.poolId);
      }}
    >
      <header class="pool-card__header">
        <h3 class="card__heading">{pool.name}</h3>
        <span class="pool-card__count">{pool.countLabel}</span>
      </header>
      <ul class="pool-card__members">
        {pool.members.map((member) => (
          <MemberRow key={member.teamId} member={member} poolId={pool.poolId} options={options} />
        ))}
      </ul>
    </section>
  );
}

export function PoolGrid({ division }: { division: DivisionPools }) {
  return (
    <div class="pool-grid">
      {division.pools.map((pool) => (
        <PoolCardView key={pool.poolId} pool={pool} options={division.options} />
      ))}
    </div>
  );
}
