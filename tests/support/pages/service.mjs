// Answers the service's addresses inside the browser: the provider catalogue
// as each test wants it, and a plain page for every navigation to a host of
// the service's domain.
export const BASE_URL = 'https://app.vantrel.ai';

// Connect URLs that lead elsewhere than the service's pages, which the page
// must never follow; each sets a marker or leaves the service if it is.
export const NOT_SERVICE_URLS = [
  'javascript:void(window.__ran=1)',
  ' JavaScript:void(window.__ran=1)',
  'java\nscript:void(window.__ran=1)',
  'http://app.vantrel.ai/api/connect/X',
  'https://vantrel.ai/api/connect/X',
  'https://xvantrel.ai/api/connect/X',
  'https://app.vantrel.ai:8443/api/connect/X',
  'https://app.vantrel.ai./api/connect/X',
  'https://app.vantrel.ai.evil.example/api/connect/X',
  'https://app.vantrel.ai@evil.example/api/connect/X',
  'https://evil.example/api/connect/X',
  'blob:https://app.vantrel.ai/1234',
  'data:text/html,<script>window.__ran=1</script>',
  '/api/connect/X',
  'app.vantrel.ai/api/connect/X',
];

// Service URLs as the daemon may write them, and where each leads.
export const SERVICE_URLS = [
  { url: `${BASE_URL}/api/connect/X`, lands: `${BASE_URL}/api/connect/X` },
  { url: 'https://APP.Vantrel.AI:443/api/connect/X?a=1', lands: `${BASE_URL}/api/connect/X?a=1` },
  { url: 'https://eu.app.vantrel.ai/api/connect/X', lands: 'https://eu.app.vantrel.ai/api/connect/X' },
];

const isServiceHost = (url) => url.protocol === 'https:' &&
  (url.hostname === 'vantrel.ai' || url.hostname.endsWith('.vantrel.ai'));

const CORS = { 'access-control-allow-origin': '*' };

function fulfilCatalogue(route, catalogue) {
  if (catalogue === undefined || catalogue.abort) return route.abort('failed');
  if (catalogue.hold) return new Promise(() => {});
  if (catalogue.raw !== undefined) {
    return route.fulfill({
      status: catalogue.status ?? 200,
      headers: { ...CORS, 'content-type': 'application/json' },
      body: catalogue.raw,
    });
  }
  return route.fulfill({ status: 200, headers: CORS, json: catalogue });
}

export async function routeService(context, catalogue) {
  const seen = [];
  await context.route(isServiceHost, (route) => {
    const url = route.request().url();
    seen.push(url);
    if (new URL(url).pathname === '/popularity-snapshot.json') return fulfilCatalogue(route, catalogue);
    return route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><title>service</title>' });
  });
  return {
    seen,
    catalogueFetches: () => seen.filter((u) => u === `${BASE_URL}/popularity-snapshot.json`).length,
  };
}
