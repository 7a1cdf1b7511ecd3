// Serves the floor's page on loopback for Chromium's own app window.
import { readFileSync } from 'node:fs';
import http from 'node:http';
import { FLOOR_PAGE } from './subjects.mjs';

export async function servePage() {
  const body = readFileSync(FLOOR_PAGE);
  const server = http.createServer((request, response) => {
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-store' });
    response.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/index.html`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
