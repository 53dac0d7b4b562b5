// Serves a folder over HTTP on 127.0.0.1 at a free port, for the page test. As a web host does,
// it sends text and the game's files gzip-compressed to a browser that accepts that.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
};
// Pictures are compressed already.
const compressed = new Set(['.html', '.js', '.css', '.wasm', '.data', '.webmanifest']);

// Each file compressed once for as long as it stays the same.
const gzipped = new Map();
function gzipOf(file, stat) {
  const kept = gzipped.get(file);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept.bytes;
  const bytes = zlib.gzipSync(fs.readFileSync(file), {level: 9});
  gzipped.set(file, {mtimeMs: stat.mtimeMs, size: stat.size, bytes});
  return bytes;
}

export function serveFolder(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.resolve(root, `.${name.endsWith('/') ? `${name}index.html` : name}`);
    const stat = file.startsWith(root + path.sep) && fs.existsSync(file) ? fs.statSync(file) : null;
    if (!stat || !stat.isFile()) {
      response.writeHead(404).end();
      return;
    }
    const extension = path.extname(file);
    const headers = {'Content-Type': types[extension] || 'application/octet-stream', 'Cache-Control': 'no-store',
      'Vary': 'Accept-Encoding'};
    if (compressed.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      response.writeHead(200, {...headers, 'Content-Encoding': 'gzip'}).end(gzipOf(file, stat));
      return;
    }
    response.writeHead(200, headers);
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    });
  });
}
