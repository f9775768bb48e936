// The browser build's site for tests and figures: one loopback server with the page, its
// deployment settings, and stand-ins for the EU check and the consent report that answer with
// CORS headers, as a real deployment's services must.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
};

// `inEu`: what the EU check answers.
export function startServer(root, { inEu = false } = {}) {
  const consentReports = [];
  let euChecks = 0;
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const cors = { 'Access-Control-Allow-Origin': '*' };
    if (url.pathname === '/eu-check') {
      euChecks++;
      response.writeHead(200, { ...cors, 'Content-Type': 'text/plain' });
      response.end(inEu ? 'true' : 'false');
      return;
    }
    if (url.pathname === '/consent') {
      if (request.method === 'OPTIONS') {
        response.writeHead(204, { ...cors, 'Access-Control-Allow-Headers': 'Content-Type' });
        response.end();
        return;
      }
      let body = '';
      request.on('data', (chunk) => { body += chunk; });
      request.on('end', () => {
        consentReports.push(body);
        response.writeHead(200, { ...cors, 'Content-Type': 'text/plain' });
        response.end('ok');
      });
      return;
    }
    if (url.pathname === '/settings.json') {
      const base = `http://127.0.0.1:${server.address().port}`;
      response.writeHead(200, { 'Content-Type': 'application/json' });
      response.end(JSON.stringify({
        consentEndpoint: `${base}/consent`, geolocationService: `${base}/eu-check`,
      }));
      return;
    }
    const name = url.pathname === '/' ? 'index.html' : path.basename(url.pathname);
    const file = path.join(root, name);
    const type = types[path.extname(name)];
    if (!type || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const gz = `${file}.gz`;
    const zipped = (request.headers['accept-encoding'] ?? '').includes('gzip') && fs.existsSync(gz);
    response.writeHead(200, {
      'Content-Type': type, 'Cache-Control': 'no-cache',
      ...(zipped ? { 'Content-Encoding': 'gzip' } : {}),
    });
    fs.createReadStream(zipped ? gz : file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      server, consentReports, euChecks: () => euChecks,
      url: `http://127.0.0.1:${server.address().port}/`,
    }));
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(page, predicate, what, timeoutMs = 10000) {
  const start = Date.now();
  for (;;) {
    if (await page.evaluate(predicate)) {
      return;
    }
    if (Date.now() - start > timeoutMs) {
      throw new Error(`timed out waiting for ${what}`);
    }
    await sleep(50);
  }
}
