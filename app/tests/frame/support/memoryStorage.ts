// The browser's local storage for tests under Node: a Map behind the Storage
// interface, with a switch that makes writes fail as a full storage does.
export class MemoryStorage implements Storage {
  private readonly items = new Map<string, string>();
  failWrites = false;
  writes = 0;

  get length(): number {
    return this.items.size;
  }

  clear(): void {
    this.items.clear();
  }

  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }

  key(index: number): string | null {
    return [...this.items.keys()][index] ?? null;
  }

  removeItem(key: string): void {
    this.items.delete(key);
  }

  setItem(key: string, value: string): void {
    if (this.failWrites) throw new Error('The quota has been exceeded.');
    this.writes += 1;
    this.items.set(key, value);
  }
}
