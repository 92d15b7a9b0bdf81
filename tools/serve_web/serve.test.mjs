// The page's server against hostile requests, sent as raw bytes so that nothing on the
// way normalises them: each gets a 4xx or the right file, the server stays up, and no
// byte from outside the folder is ever sent.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from './serve.mjs';

const kOutside = 'OUTSIDE-THE-FOLDER';
const kScript = 'console.log("the page");\n'.repeat(40);
let base, root, server, port;

// The folder served, and beside it a file and folders that must never be reached: one
// whose name begins with the served folder's ("site-private" beside "site").
function MakeFolders() {
  base = fs.mkdtempSync(path.join(os.tmpdir(), 'zelph-serve-'));
  root = path.join(base, 'site');
  const outside = path.join(base, 'private'), sibling = path.join(base, 'site-private');
  fs.mkdirSync(path.join(root, 'sub'), { recursive: true });
  fs.mkdirSync(outside);
  fs.mkdirSync(sibling);
  fs.writeFileSync(path.join(outside, 'secret.txt'), kOutside);
  fs.writeFileSync(path.join(sibling, 'secret.txt'), kOutside);
  fs.symlinkSync(sibling, path.join(root, 'sibling-out'));
  fs.symlinkSync(path.join(sibling, 'secret.txt'), path.join(root, 'sibling-out.txt'));
  fs.writeFileSync(path.join(root, 'index.html'), '<title>index</title>');
  fs.writeFileSync(path.join(root, 'sub', 'index.html'), '<title>sub</title>');
  fs.writeFileSync(path.join(root, 'quorvex.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(root, 'quorvex.js'), kScript);
  fs.writeFileSync(path.join(root, 'quorvex.js.gz'), zlib.gzipSync(kScript));
  // A compressed copy older than its file is stale and never sent.
  fs.writeFileSync(path.join(root, 'stale.js.gz'), zlib.gzipSync('old'));
  fs.utimesSync(path.join(root, 'stale.js.gz'), new Date(2000, 1, 1), new Date(2000, 1, 1));
  fs.writeFileSync(path.join(root, 'stale.js'), 'new');
  fs.writeFileSync(path.join(root, '.secret'), kOutside);
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(root, 'link-out.txt'));
  fs.symlinkSync(outside, path.join(root, 'folder-out'));
  fs.symlinkSync('index.html', path.join(root, 'link-in.html'));
  // A compressed copy that is a link out of the folder is not followed either.
  fs.writeFileSync(path.join(root, 'packed.js'), 'packed');
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(root, 'packed.js.gz'));
}

// Sends raw bytes and reads the answer until the server closes the connection.
function Raw(bytes, to = port) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(to, '127.0.0.1');
    const parts = [];
    socket.on('data', (d) => parts.push(d));
    socket.on('error', reject);
    socket.on('close', () => resolve(Parse(Buffer.concat(parts))));
    socket.write(bytes);
  });
}

function Parse(answer) {
  const split = answer.indexOf('\r\n\r\n');
  const head = answer.subarray(0, split < 0 ? answer.length : split).toString('latin1').split('\r\n');
  const headers = {};
  for (const line of head.slice(1)) {
    const colon = line.indexOf(':');
    headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
  }
  return { status: Number((head[0].match(/^HTTP\/1\.[01] (\d{3})/) || [])[1]), headers,
    body: split < 0 ? Buffer.alloc(0) : answer.subarray(split + 4), raw: answer };
}

const Request = (target, { host = `127.0.0.1:${port}`, method = 'GET', version = '1.1', extra = '' } = {}) =>
  `${method} ${target} HTTP/${version}\r\n${host === null ? '' : `Host: ${host}\r\n`}${extra}Connection: close\r\n\r\n`;

before(async () => {
  MakeFolders();
  server = await serve(root);
  port = server.address().port;
});
after(() => {
  server.close();
  fs.rmSync(base, { recursive: true, force: true });
});

describe('the page server', () => {
  test('answers every hostile request with a 4xx or the right file, and stays up', async () => {
    const index = fs.readFileSync(path.join(root, 'index.html'));
    const cases = [
      ['a lone %', () => Request('/%'), 400],
      ['an overlong UTF-8 dot', () => Request('/%C0%AE'), 400],
      ['a NUL byte', () => Request('/%00'), 400],
      ['a NUL byte before a name', () => Request('/index.html%00.png'), 400],
      ['a double slash', () => Request('//'), 200, index],
      ['encoded slashes up the tree', () => Request('/..%2f..%2fetc/passwd'), 403],
      ['raw dots up the tree', () => Request('/../../etc/passwd'), 403],
      ['encoded dots up the tree', () => Request('/%2e%2e/%2e%2e/etc/passwd'), 403],
      ['backslashes up the tree', () => Request('/..\\..\\etc\\passwd'), 404],
      ['a symlink to a file outside', () => Request('/link-out.txt'), 403],
      ['a file in a symlinked folder outside', () => Request('/folder-out/secret.txt'), 403],
      ['a file in a symlinked sibling named like the folder', () => Request('/sibling-out/secret.txt'), 403],
      ['a symlink to a file in a sibling named like the folder', () => Request('/sibling-out.txt'), 403],
      ['a symlinked compressed copy outside', () => Request('/packed.js', { extra: 'Accept-Encoding: gzip\r\n' }), 200, Buffer.from('packed')],
      ['a symlink inside the folder', () => Request('/link-in.html'), 200, index],
      ['a dotfile', () => Request('/.secret'), 404],
      ['an encoded dotfile', () => Request('/%2esecret'), 404],
      ['another site\'s name', () => Request('/', { host: `rebind.example:${port}` }), 403],
      ['the right name on another port', () => Request('/', { host: `127.0.0.1:${port + 1}` }), 403],
      ['localhost by name', () => Request('/', { host: `LOCALHOST:${port}` }), 200, index],
      ['two Host headers', () => Request('/', { extra: 'Host: rebind.example\r\n' }), 400],
      ['HTTP/1.0 without Host', () => Request('/', { version: '1.0', host: null }), 400],
      ['HTTP/1.1 without Host', () => Request('/', { host: null }), 400],
      ['a 20 KB address (a long script)', () => Request('/?script=' + 'a'.repeat(20000)), 200, index],
      ['a 20 KB file name', () => Request('/' + 'a'.repeat(20000)), 404],
      ['a 2 MB request line', () => Request('/?' + 'a'.repeat(2 << 20)), 431],
      ['a request line of garbage', () => '\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 garbage\r\n\r\n', 400],
      ['an HTTP/0.9 request', () => 'GET /\r\n\r\n', 400],
      ['a method other than GET', () => Request('/', { method: 'POST', extra: 'Content-Length: 0\r\n' }), 405],
      ['an absolute address', () => Request(`http://127.0.0.1:${port}/`), 400],
      ['an asterisk for a path', () => Request('*'), 400], ['OPTIONS', () => Request('*', { method: 'OPTIONS' }), 405],
      ['a file taken as a folder', () => Request('/index.html/'), 404],
      ['a missing file', () => Request('/nothing.html'), 404],
      ['a range past the end', () => Request('/index.html', { extra: 'Range: bytes=9000-9999\r\n' }), 416],
      ['a range backwards', () => Request('/index.html', { extra: 'Range: bytes=5-2\r\n' }), 416],
    ];
    for (const [name, request, status, body] of cases) {
      const answer = await Raw(request());
      assert.equal(answer.status, status, `${name}: ${answer.raw.subarray(0, 200).toString('latin1')}`);
      if (body) assert.deepEqual(answer.body, body, name);
      assert.ok(!answer.raw.includes(kOutside) && !answer.raw.includes('root:x:0:0'), `${name}: nothing from outside`);
      assert.ok(!answer.raw.includes(base), `${name}: the folder's place on the machine is not told`);
      if (status === 416) assert.equal(answer.headers['content-range'], `bytes */${index.length}`, name);
      const alive = await Raw(Request('/'));
      assert.equal(alive.status, 200, `the server still answers after ${name}`);
    }
  });

  test('sends a folder without its slash to the folder, never to another host', async () => {
    for (const target of ['/sub', '//sub', '///sub']) {
      const answer = await Raw(Request(target));
      assert.equal(answer.status, 301, target);
      assert.equal(answer.headers.location, '/sub/', target);
    }
    const sub = await Raw(Request('/sub/'));
    assert.equal(sub.body.toString(), '<title>sub</title>');
  });

  test('sends the gzip copy to a browser that accepts it, and the file to one that does not', async () => {
    const cases = [
      ['gzip, deflate, br', 'gzip'], ['br;q=1.0, gzip;q=0.5', 'gzip'], ['*', 'gzip'],
      ['', undefined], ['identity', undefined], ['gzip;q=0', undefined], ['deflate', undefined],
      ['gzip;q=0, *', undefined], ['*;q=0', undefined], ['GZIP', 'gzip'],
    ];
    for (const [accept, encoding] of cases) {
      const answer = await Raw(Request('/quorvex.js', { extra: accept ? `Accept-Encoding: ${accept}\r\n` : '' }));
      assert.equal(answer.status, 200, accept);
      assert.equal(answer.headers['content-encoding'], encoding, accept);
      assert.equal(answer.headers['content-type'], 'text/javascript; charset=utf-8', accept);
      assert.equal(answer.headers.vary, 'Accept-Encoding', accept);
      const text = encoding ? zlib.gunzipSync(answer.body).toString() : answer.body.toString();
      assert.equal(text, kScript, accept);
    }
    const stale = await Raw(Request('/stale.js', { extra: 'Accept-Encoding: gzip\r\n' }));
    assert.equal(stale.headers['content-encoding'], undefined, 'a stale copy is not sent');
    assert.equal(stale.body.toString(), 'new');
  });

  test('holds back the second half of the file it is told to until released, compressed or not', async () => {
    const big = Buffer.alloc(256 * 1024);
    for (let i = 0; i < big.length; ++i) big[i] = (i * 7919) >> 5;
    fs.writeFileSync(path.join(root, 'big.bin'), big);
    fs.writeFileSync(path.join(root, 'big.bin.gz'), zlib.gzipSync(big));
    const holding = await serve(root, 0, { hold: 'big.bin' });
    const to = holding.address().port;
    // Reads an answer until its body has `until` bytes; then the socket and the answer so far.
    const Partly = (extra, until) => new Promise((resolve, reject) => {
      const socket = net.connect(to, '127.0.0.1');
      const parts = [];
      const whole = new Promise((done) => socket.on('close', () => done(Parse(Buffer.concat(parts)))));
      socket.on('data', (d) => {
        parts.push(d);
        const sofar = Parse(Buffer.concat(parts));
        if (sofar.body.length >= until(sofar)) resolve({ sofar, whole });
      });
      socket.on('error', reject);
      socket.write(Request('/big.bin', { host: `127.0.0.1:${to}`, extra }));
    });
    try {
      const half = (answer) => Math.floor(Number(answer.headers['content-length']) / 2) || Infinity;
      const plain = await Partly('', half);
      const packed = await Partly('Accept-Encoding: gzip\r\n', half);
      // Nothing past the half comes before the release.
      assert.equal(plain.sofar.body.length, big.length / 2);
      assert.equal(packed.sofar.headers['content-encoding'], 'gzip');
      assert.equal(packed.sofar.body.length, half(packed.sofar));
      holding.release();
      assert.deepEqual((await plain.whole).body, big);
      assert.deepEqual(zlib.gunzipSync((await packed.whole).body), big);
    } finally {
      holding.close();
    }
  });

  test('gives the types the page needs', async () => {
    for (const [file, type] of [['/quorvex.wasm', 'application/wasm'], ['/', 'text/html; charset=utf-8']]) {
      const answer = await Raw(Request(file));
      assert.equal(answer.status, 200, file);
      assert.equal(answer.headers['content-type'], type, file);
      assert.equal(answer.headers['x-content-type-options'], 'nosniff', file);
    }
  });
});
