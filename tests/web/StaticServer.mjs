// The built page on 127.0.0.1, on a port the system picks. Every answer
// says "no-store", so a browser's own HTTP cache never holds a file of the
// page: what a page gets with the server gone, it got from its service
// worker. The folder it serves can change under it, as a publisher's does.

import { createServer } from 'node:http';
import { once } from 'node:events';
import { readFile } from 'node:fs/promises';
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
  constructor(root) {
    this.root = root;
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
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname).replace(/\/$/, '/index.html');
    const file = path.join(this.root, name);
    const headers = { 'Cache-Control': 'no-store' };
    try {
      if (!file.startsWith(path.join(this.root, path.sep))) {
        throw new Error('outside the page');
      }
      const body = await readFile(file);
      response.writeHead(200, { ...headers, 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404, headers);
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
