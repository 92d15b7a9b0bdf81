// The page as assistive technology reads it on Linux: its AT-SPI tree (atspi_tree.py) and
// what the Orca screen reader says as keys are typed (orca_speech.py), each in a visible
// browser on a private desktop of its own, with the page's folder (make web) served on
// 127.0.0.1; and the checks of both against tables of what should be there.
import { execFile } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../../../tools/serve_web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kPage = path.resolve(here, '../../../../build-web');
// Debian's Python, the one with python3-pyatspi (another python3 may come first in PATH).
const kPython = '/usr/bin/python3';
// Only a hang's bound: each script bounds its own waits well within it.
const kRunBound = 5 * 60 * 1000;

// Serves a folder on 127.0.0.1: { address, close() }.
export async function Serve(folder) {
  const server = await serve(folder, 0);
  return { address: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

function RunScript(script, args) {
  return new Promise((resolve) => {
    execFile(kPython, [path.join(here, script), ...args], { timeout: kRunBound, maxBuffer: 64 << 20 },
      (error, stdout, stderr) => resolve({ status: error ? (error.code ?? 1) : 0, stdout, stderr }));
  });
}

function Reason(stderr) {
  return stderr.split('\n').filter((line) => /\.py: /.test(line)).join('; ') || stderr.trim().split('\n').slice(-5).join('\n');
}

function WaitOptions(waitFor) { return waitFor.flatMap((name) => ['--wait-for', name]); }

// The page's tree at url in engine, read once a node of each of waitFor is there (a name,
// or `name=value`); then, for each of acts ([{ act, until }]), the action of the node named
// act done through AT-SPI and the tree read again once a node until is there; and what lies
// at the middle of each node named in atPoints:
// { engine, url, document, points: { name: { role, name } }, after: [{ act, until, document }] }
// as atspi_tree.py prints it.
export async function ReadTree(url, engine, { waitFor = [], acts = [], atPoints = [] } = {}) {
  const run = await RunScript('atspi_tree.py', [url, '--engine', engine, ...WaitOptions(waitFor),
    ...atPoints.flatMap((name) => ['--at-point', name]), ...acts.flatMap(({ act, until }) => ['--act', act, until])]);
  if (run.status !== 0) throw new Error(`atspi_tree.py could not read ${url} in ${engine}: ${Reason(run.stderr)}`);
  return JSON.parse(run.stdout);
}

// Types steps ([{ keys, hear }]) on the page at url in engine under Orca: the report of
// orca_speech.py ({ ready, steps: [{ keys, hear, heard }], failure }). Orca's debug log goes
// to `log` when given.
export async function Listen(url, engine, steps, { waitFor = [], log = '' } = {}) {
  const args = [url, '--engine', engine, ...WaitOptions(waitFor), ...(log ? ['--log', log] : []),
    ...steps.flatMap(({ keys, hear }) => ['--step', keys, [].concat(hear).join(' | ')])];
  const run = await RunScript('orca_speech.py', args);
  try {
    return JSON.parse(run.stdout);
  } catch {
    throw new Error(`orca_speech.py gave no report for ${url} in ${engine}: ${Reason(run.stderr)}`);
  }
}

// Every node with its ancestors, depth first.
function* Walk(node, ancestors = []) {
  yield { node, ancestors };
  for (const child of node.children) yield* Walk(child, [...ancestors, node]);
}

function Label({ role, name }) { return `${role} "${name}"`; }

// What of one expectation the node lacks.
function NodeMismatches(node, ancestors, want) {
  const problems = [];
  const label = Label(want);
  if (want.inside && !ancestors.some((a) => a.role === want.inside.role && a.name === want.inside.name))
    problems.push(`${label} is not inside ${Label(want.inside)} (it is inside ${ancestors.map(Label).join(' > ')})`);
  for (const state of want.states || []) {
    const absent = state.startsWith('!');
    const name = absent ? state.slice(1) : state;
    if (node.states.includes(name) === absent) problems.push(`${label} is ${absent ? '' : 'not '}${name}`);
  }
  for (const [key, value] of Object.entries(want.attributes || {}))
    if (node.attributes[key] !== value)
      problems.push(`${label} has ${key} ${JSON.stringify(node.attributes[key])}, not ${JSON.stringify(value)}`);
  for (const [key, value] of Object.entries(want.value || {}))
    if (!node.value || node.value[key] !== value)
      problems.push(`${label} has the ${key} value ${node.value ? node.value[key] : 'none'}, not ${value}`);
  return problems;
}

// What the tree lacks of the expectations, in words (none: all there). Each expectation
// is { role, name, inside: { role, name }, states: ['checked', '!checked'...],
// attributes: { 'xml-roles': ... }, value: { current, min, max } }, all but role and
// name optional.
export function Mismatches(tree, expectations) {
  const nodes = [...Walk(tree.document)];
  return expectations.flatMap((want) => {
    const found = nodes.find(({ node }) => node.role === want.role && node.name === want.name);
    if (found) return NodeMismatches(found.node, found.ancestors, want);
    const others = nodes.filter(({ node }) => node.role === want.role).map(({ node }) => JSON.stringify(node.name));
    return [`no ${Label(want)} in ${tree.engine} (its ${want.role} nodes: ${others.join(', ') || 'none'})`];
  });
}

// A line of speech as its step names it: without the spaces and the full stop around it.
function Utterance(line) { return line.trim().replace(/\.$/, '').trim(); }

// What Orca did not say of the steps, in words (none: all of it).
export function Unheard(report, steps) {
  const problems = report.failure ? [`in ${report.engine}: ${report.failure}`] : [];
  if (report.steps.length < steps.length) problems.push(`in ${report.engine}, the steps from ${steps[report.steps.length].keys} on were not typed`);
  steps.slice(0, report.steps.length).forEach(({ keys, hear }, i) => {
    const said = report.steps[i].heard.map(Utterance);
    let at = 0;
    for (const want of [].concat(hear)) {
      at = said.indexOf(want, at);
      if (at < 0) {
        problems.push(`in ${report.engine}, after ${keys} Orca did not say "${want}" (it said ${JSON.stringify(said)})`);
        return;
      }
      at += 1;
    }
  });
  return problems;
}
