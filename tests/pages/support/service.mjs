// Answers the service's addresses inside the browser: the provider catalogue
// as each test wants it, and a plain page for every navigation.
export const BASE_URL = 'https://app.vantrel.ai';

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
  await context.route(`${BASE_URL}/**`, (route) => {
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
