// What the user sees of the application: the text in its window, the
// addresses the window shows, and whether the window is on screen.
import { waitFor } from '../processes.mjs';
import { requestClose, windowIds } from '../x11.mjs';

export const screenText = (page) => page.evaluate(() => (document.body ? document.body.innerText : ''));

// Waits for check(); on a timeout, says what the window showed instead.
async function waitForWindowState(page, check, what, timeoutMs) {
  try {
    return await waitFor(check, { what, timeoutMs });
  } catch (error) {
    const text = await screenText(page).catch(() => '(unreadable)');
    throw new Error(`${error.message}; the window shows ${page.url()}:\n${text}`);
  }
}

export function waitForText(page, text, { timeoutMs = 30000 } = {}) {
  return waitForWindowState(page, async () => (await screenText(page)).includes(text), `"${text}" on screen`, timeoutMs);
}

export function waitForAddress(page, address, { timeoutMs = 30000 } = {}) {
  return waitForWindowState(page, () => page.url() === address, `the window to show ${address}`, timeoutMs);
}

// Every address the window's page goes to from now on, in order.
export function followAddresses(page) {
  const seen = [];
  page.on('framenavigated', (frame) => {
    if (frame === page.mainFrame()) seen.push(frame.url());
  });
  return seen;
}

// Every text the element shows from now on, across its re-renders; the page
// reports them on its console, which outlives a navigation away.
export async function followTexts(page, selector) {
  const seen = [];
  const tag = `shown ${selector}: `;
  page.on('console', (message) => {
    if (message.text().startsWith(tag)) seen.push(message.text().slice(tag.length));
  });
  await page.evaluate((sel, prefix) => {
    let last = null;
    const look = () => {
      const text = document.querySelector(sel)?.textContent ?? null;
      if (text !== null && text !== last) console.log(prefix + text);
      last = text;
    };
    new MutationObserver(look).observe(document.documentElement, { subtree: true, childList: true, characterData: true });
    look();
  }, selector, tag);
  return seen;
}

export function visibleWindows(display) {
  return windowIds(display, { visibleOnly: true });
}

// Closes the window as the user does, with the window manager's close request.
export async function closeWindow(display) {
  const [id] = await visibleWindows(display);
  if (id) await requestClose(display, id);
  await waitFor(async () => (await visibleWindows(display)).length === 0, { what: 'the window to hide' });
}

export function waitForWindow(display) {
  return waitFor(async () => (await visibleWindows(display)).length === 1, { what: 'the window on screen' });
}
