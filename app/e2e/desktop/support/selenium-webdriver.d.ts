// The part of selenium-webdriver that the desktop tests use. The package
// ships no types and @types/selenium-webdriver is not among our pinned
// dependencies.
declare module 'selenium-webdriver' {
  export class By {
    static css(selector: string): By;
    static xpath(expression: string): By;
  }

  export interface Condition<T> {
    readonly description: string;
    readonly fn: (driver: WebDriver) => T | Promise<T>;
  }

  export const until: {
    elementLocated(locator: By): Condition<WebElement>;
  };

  export interface WebElement {
    click(): Promise<void>;
    sendKeys(...keys: string[]): Promise<void>;
    getText(): Promise<string>;
    getAttribute(name: string): Promise<string>;
    findElement(locator: By): WebElementPromise;
    findElements(locator: By): Promise<WebElement[]>;
  }

  /** An element still being found: awaitable, and usable as the element. */
  export interface WebElementPromise extends Promise<WebElement>, WebElement {}

  export interface Rect {
    x: number;
    y: number;
    width: number;
    height: number;
  }

  export interface WebDriver {
    getTitle(): Promise<string>;
    getCurrentUrl(): Promise<string>;
    findElement(locator: By): WebElementPromise;
    findElements(locator: By): Promise<WebElement[]>;
    wait(condition: Condition<WebElement>, timeoutMs?: number): WebElementPromise;
    wait<T>(condition: Condition<T>, timeoutMs?: number): Promise<T>;
    /** Waits until the function's answer is truthy. */
    wait<T>(condition: (driver: WebDriver) => T | Promise<T>, timeoutMs?: number, message?: string): Promise<T>;
    executeScript<T = unknown>(script: string, ...args: unknown[]): Promise<T>;
    executeAsyncScript<T = unknown>(script: string, ...args: unknown[]): Promise<T>;
    takeScreenshot(): Promise<string>;
    sleep(ms: number): Promise<void>;
    quit(): Promise<void>;
    navigate(): { refresh(): Promise<void> };
    manage(): {
      setTimeouts(timeouts: { pageLoad?: number; script?: number; implicit?: number }): Promise<void>;
      window(): { getRect(): Promise<Rect>; setRect(rect: Partial<Rect>): Promise<Rect> };
    };
  }

  export class Builder {
    usingServer(url: string): Builder;
    withCapabilities(capabilities: object): Builder;
    build(): Promise<WebDriver>;
  }
}
