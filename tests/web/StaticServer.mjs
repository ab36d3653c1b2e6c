// The built page on 127.0.0.1, on a port the system picks. Every answer
// says "no-store", so a browser's own HTTP cache never holds a file of the
// page: what a page gets with the server gone, it got from its service
// worker. As a caching host instead, it lets browsers keep each file for ten
// minutes, as static hosts commonly do, and answers a browser that asks
// whether its copy is still current "not modified" by the file's time and
// ETag. The folder it serves can change under it, as a publisher's does,
// and a file can be given a type of its own, as a misconfigured host does.

import { createServer } from 'node:http';
import { once } from 'node:events';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
};

export class StaticServer {
  // caching: answer as a caching host; types: a Content-Type by the path
  // asked for ('/sw.js') in place of the one its extension gives.
  constructor(root, { caching = false, types: ownTypes = {} } = {}) {
    this.root = root;
    this.caching = caching;
    this.ownTypes = ownTypes;
    this.server = createServer((request, response) => this.answer(request, response));
  }

  // Resolves to the page's address.
  async start() {
    this.server.listen(0, '127.0.0.1');
    await once(this.server, 'listening');
    return `http://127.0.0.1:${this.server.address().port}/`;
  }

  // From now on the server answers from this folder.
  serve(root) {
    this.root = root;
  }

  async answer(request, response) {
    const asked = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = path.join(this.root, asked.replace(/\/$/, '/index.html'));
    const headers = { 'Cache-Control': this.caching ? 'max-age=600' : 'no-store' };
    try {
      if (!file.startsWith(path.join(this.root, path.sep))) {
        throw new Error('outside the page');
      }
      const body = await readFile(file);
      if (this.caching) {
        // As common static hosts make them: the time to the second, and an
        // ETag from the time and the size.
        const { mtime, size } = await stat(file);
        headers['Last-Modified'] = mtime.toUTCString();
        headers.ETag = `"${Math.floor(mtime.getTime() / 1000).toString(16)}-${size.toString(16)}"`;
        const current = request.headers['if-none-match'] !== undefined
          ? request.headers['if-none-match'] === headers.ETag
          : Date.parse(request.headers['if-modified-since']) >= Date.parse(headers['Last-Modified']);
        if (current) {
          response.writeHead(304, headers);
          response.end();
          return;
        }
      }
      const type = this.ownTypes[asked] ?? types[path.extname(file)] ?? 'application/octet-stream';
      response.writeHead(200, { ...headers, 'Content-Type': type });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Cache-Control': headers['Cache-Control'] });
      response.end();
    }
  }

  // Ends the server and every connection a browser keeps open to it, so that
  // the next request finds nobody.
  async stop() {
    if (this.server.listening) {
      const closed = once(this.server, 'close');
      this.server.close();
      this.server.closeAllConnections();
      await closed;
    }
  }
}
