#!/usr/bin/env node
// SPDX-License-Identifier: GPL-2.0-or-later
// Serves a folder as a static host would, on 127.0.0.1 only, and prints the
// address: the browser build's site for playing (make web-play) and for the
// browser tests. Only files below the folder are served.
//
//   node tools/web/serve-site.js FOLDER [PORT]     (PORT 0: any free port)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.txt': 'text/plain'
};

function serveSite(folder, port) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || request.method !== 'GET') {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-cache'});
      response.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {serveSite};

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: serve-site.js FOLDER [PORT] (FOLDER holds index.html; make web builds it)');
    process.exit(2);
  }
  serveSite(folder, Number(port || 8024)).then((server) => {
    console.log(`Vantorix is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  }, (error) => {
    console.error(`cannot serve: ${error.message}`);
    process.exit(1);
  });
}
