// Serves a static folder (build-web/ by default) on 127.0.0.1 and prints the address.
// Usage: node tools/serve_web/serve.mjs [FOLDER] [PORT]   (PORT 0 picks a free one)
//
// Files are sent by `send` (types, ranges, conditional requests, bad paths and dotfiles
// refused). Around it this server answers only to its own address (so a page of another
// site whose name resolves to 127.0.0.1 cannot read it), only GET and HEAD, only files
// whose real path (through any symlink) lies inside the folder, and sends FILE.gz in place
// of FILE to a browser that accepts gzip, where FILE.gz is at least as new as FILE.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { Transform } from 'node:stream';
import send from 'send';
import mime from 'mime-types';

// The address may carry a whole script (?script=...), so long request lines are taken.
const kMaxHeaderBytes = 1 << 20;
const kHeaders = { 'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff',
  'Cross-Origin-Resource-Policy': 'same-origin', Vary: 'Accept-Encoding' };

// What `send` refuses, said without the file's path on this machine.
const kSendErrors = { 400: 'the path is malformed', 403: 'the path is refused', 404: 'no such file',
  412: 'the file has changed', 416: 'the range lies outside the file' };

// Answers with a status and a one-line text, closing the connection.
function Refuse(response, status, text) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  const range = response.getHeader('Content-Range');
  for (const name of response.getHeaderNames()) response.removeHeader(name);
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', Connection: 'close',
    'X-Content-Type-Options': 'nosniff', ...(status === 405 ? { Allow: 'GET, HEAD' } : {}),
    ...(status === 416 && range ? { 'Content-Range': range } : {}) });
  response.end(`${http.STATUS_CODES[status]}: ${text}\n`);
}

// Whether the Accept-Encoding header takes gzip: gzip's own entry decides, else `*`'s; a q
// of 0 refuses.
function AcceptsGzip(request) {
  const q = {};
  for (const part of (request.headers['accept-encoding'] || '').split(',')) {
    const [coding, ...parameters] = part.trim().toLowerCase().split(';').map((s) => s.trim());
    const weight = parameters.find((p) => p.startsWith('q='));
    q[coding] = weight ? Number(weight.slice(2)) : 1;
  }
  const weight = 'gzip' in q ? q.gzip : q['*'];
  return weight > 0;
}

// The real path of a file, or null where it is missing.
async function RealPath(file) {
  try {
    return await fs.promises.realpath(file);
  } catch {
    return null;
  }
}

function Inside(root, real) { return real === root || real.startsWith(root + path.sep); }

// What a request's path names: { status, text } for a refusal, or { send } with the path
// (still encoded) to hand to `send` and the headers to add.
async function Resolve(root, target, gzip) {
  if (!target.startsWith('/')) return { status: 400, text: 'the address must be a path starting with /' };
  const encoded = target.split('?')[0];
  let decoded;
  try {
    decoded = decodeURIComponent(encoded);
  } catch {
    return { status: 400, text: 'the path holds a malformed %-escape' };
  }
  if (decoded.includes('\0')) return { status: 400, text: 'the path holds a NUL byte' };
  const relative = path.normalize('.' + path.sep + decoded);
  if (relative === '..' || relative.startsWith('..' + path.sep)) return { status: 403, text: 'the path leaves the folder' };
  let file = path.join(root, relative);
  if (decoded.endsWith('/')) file = path.join(file, 'index.html');
  const real = await RealPath(file);
  if (real === null) return { status: 404, text: 'no such file' };
  if (!Inside(root, real)) return { status: 403, text: 'the file lies outside the served folder' };
  if (gzip) {
    const packed = await RealPath(file + '.gz');
    if (packed !== null && Inside(root, packed)) {
      const [original, compressed] = await Promise.all([fs.promises.stat(real), fs.promises.stat(packed)]);
      if (original.isFile() && compressed.isFile() && compressed.mtimeMs >= original.mtimeMs) {
        const name = path.relative(root, file).split(path.sep).map(encodeURIComponent).join('/');
        return { send: `/${name}.gz`,
          headers: { 'Content-Encoding': 'gzip', 'Content-Type': mime.contentType(path.extname(file)) || 'application/octet-stream' } };
      }
    }
  }
  return { send: encoded, headers: {} };
}

// A stream that lets through the first half of a body of `size` bytes at once and the
// rest once `released` resolves: a download the tests see midway for as long as they look.
function Holder(size, released) {
  let passed = 0;
  return new Transform({
    transform(chunk, encoding, done) {
      const room = Math.max(0, Math.floor(size / 2) - passed);
      if (room > 0) this.push(chunk.subarray(0, room));
      passed += chunk.length;
      if (chunk.length <= room) return done();
      released.then(() => { this.push(chunk.subarray(room)); done(); });
    },
  });
}

// The request handler for the folder `root` (a real path); `held` holds back half of the
// bodies of one file (see serve's `hold`).
function Handler(root, hosts, held) {
  return async (request, response) => {
    try {
      const named = request.rawHeaders.filter((_, i) => i % 2 === 0 && /^host$/i.test(request.rawHeaders[i]));
      if (named.length !== 1) return Refuse(response, 400, 'a request names its host once (Host)');
      if (!hosts().has(request.headers.host.toLowerCase()))
        return Refuse(response, 403, `this server answers only to ${[...hosts()][0]}`);
      if (request.method !== 'GET' && request.method !== 'HEAD')
        return Refuse(response, 405, 'only GET and HEAD are served');
      const resolved = await Resolve(root, request.url, AcceptsGzip(request));
      if (resolved.status) return Refuse(response, resolved.status, resolved.text);
      for (const [name, value] of Object.entries({ ...kHeaders, ...resolved.headers })) response.setHeader(name, value);
      send(request, resolved.send, { root, dotfiles: 'ignore', index: ['index.html'], cacheControl: false })
        .on('error', (error) => {
          const status = error.status || 500;
          if (error.headers && !response.headersSent) response.setHeader('Content-Range', error.headers['Content-Range']);
          Refuse(response, status, kSendErrors[status] || 'the file cannot be sent');
        })
        .on('stream', (file) => {
          // send pipes the file into the response right after this; the holder goes between.
          if (!held.name || path.basename(file.path).replace(/\.gz$/, '') !== held.name) return;
          const pipe = file.pipe.bind(file);
          const size = fs.statSync(file.path).size;
          file.pipe = (to) => pipe(Holder(size, held.released)).pipe(to);
        })
        .pipe(response);
    } catch {
      Refuse(response, 500, 'the file cannot be sent');
    }
  };
}

// Resolves to the server once it listens on 127.0.0.1; its address is server.address().
// With `hold` (a file's name, such as "quorvex.wasm") the server sends the first half of
// that file and holds the rest until server.release() is called, as a slow network would
// for the tests of a download under way.
export async function serve(folder, port = 0, { hold = '' } = {}) {
  const root = await fs.promises.realpath(folder);
  let hosts = new Set();
  let release;
  const held = { name: hold, released: new Promise((resolve) => { release = resolve; }) };
  const server = http.createServer({ maxHeaderSize: kMaxHeaderBytes }, Handler(root, () => hosts, held));
  server.release = release;
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const listening = server.address().port;
  hosts = new Set([`127.0.0.1:${listening}`, `localhost:${listening}`]);
  if (listening === 80) ['127.0.0.1', 'localhost'].forEach((h) => hosts.add(h));
  return server;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve: ${folder}/index.html is missing; build the page with make web`);
    process.exit(2);
  }
  serve(folder, port).then((server) => {
    console.log(`Zelph is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  }, (error) => {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(2);
  });
}
