// The records of one import, as the core reads and writes them.

export interface ImportSheet {
  name: string;
  rows: string[][];
  /** The source number of each row; row i counts as i + 1 without it. */
  rowNumbers?: number[];
  hidden?: boolean;
}

export interface ImportWorkbook {
  sourceName: string;
  sheets: ImportSheet[];
}

export interface RowSource {
  sheet: string;
  row: number;
  columns: number[];
}

export interface ImportReviewRow {
  id: string;
  division: string;
  team: string;
  source: RowSource;
  confidence: 'high' | 'medium' | 'low';
  reasons: string[];
  warnings: string[];
  included: boolean;
  fallbackGroup?: string;
  duplicate?: 'existing' | 'source';
}

export interface IgnoredImportRow {
  source: RowSource;
  preview: string;
  reason: string;
}

export interface SheetMapping {
  sheet: string;
  selected: boolean;
  layout: string;
  headerRow?: number;
  divisionColumn?: number;
  teamColumn?: number;
  participantColumns: number[];
  ignoredColumns: { column: number; header: string; reason: string }[];
  foundRows: number;
  reason?: string;
}

export interface ImportReview {
  sourceName: string;
  rows: ImportReviewRow[];
  ignoredRows: IgnoredImportRow[];
  mappings: SheetMapping[];
  newDivisions: string[];
  ignoredSheets: { sheet: string; reason: string }[];
  warnings: string[];
  errors: string[];
}

/** A chosen file: a browser File satisfies it. */
export interface ImportFile {
  readonly name: string;
  readonly size: number;
  readonly type: string;
  arrayBuffer(): Promise<ArrayBuffer>;
}
