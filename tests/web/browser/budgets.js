// SPDX-License-Identifier: GPL-2.0-or-later
// What the browser build costs a player, in one run (make web-bench):
// the download (each file of the site and the total, gzip -9), the first
// frame in headless chromium from localhost, and the main thread's busy
// share in the main menu with its music against the native game's whole
// process CPU in the same menu (its window under Xvfb, sound to SDL's
// dummy device).
//
//   SITE=build-web/site NATIVE=build/game/vantorix node budgets.js
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {spawn, execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {serveSite} = require('../../../tools/web/serve-site.js');

const site = path.resolve(process.env.SITE || '../../../build-web/site');
const native = path.resolve(process.env.NATIVE || '../../../build/game/vantorix');
const kSeconds = Number(process.env.SECONDS_MEASURED || 10);
const kFlags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--autoplay-policy=no-user-gesture-required'];
const kSettingsMade = Buffer.from([0, 0, 0, 0, 1, 1, 0, 1, 7, 8, 0]);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function download() {
  let total = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    total += packed;
    console.log(`  ${name.padEnd(20)} ${String(bytes.length).padStart(9)} bytes, ${String(packed).padStart(8)} gzip`);
  }
  console.log(`download: ${(total / 1024).toFixed(0)} KB gzip in all (budget 600 KB)`);
}

async function browserSide() {
  const server = await serveSite(site, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorix-bench-'));
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: false, args: kFlags,
                                         userDataDir: profile, defaultViewport: {width: 960, height: 720}});
  try {
    const page = await browser.newPage();
    // The settings made already: straight to the title.
    await page.goto(`http://127.0.0.1:${server.address().port}/`, {waitUntil: 'domcontentloaded'});
    await page.evaluate((bytes) => new Promise((resolve) => {
      const wait = () => (typeof FS !== 'undefined' && Module.vantorixFirstFrameMs !== undefined) ?
        (FS.writeFile('/save/VTX.SAV', new Uint8Array(bytes)), FS.syncfs(false, resolve)) : setTimeout(wait, 20);
      wait();
    }), Array.from(kSettingsMade));
    await page.reload({waitUntil: 'load'});
    let first;
    while ((first = await page.evaluate(() => Module.vantorixFirstFrameMs)) === undefined) await sleep(20);
    console.log(`first frame: ${Math.round(first)} ms after the page was asked for (budget 1000 ms)`);
    await page.mouse.click(10, 10);  // the gesture that starts the sound
    await sleep(11000);
    await page.mouse.click(480, 360, {delay: 600});  // skips the credits: the main menu and its music
    await sleep(2000);
    // The page's renderer: of this browser's renderer processes, the one that works.
    const renderers = childProcesses(browser.process().pid).filter((pid) => commandLine(pid).includes('--type=renderer'));
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const busy = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const taskStart = await busy();
    const threadStart = renderers.map((pid) => cpuSeconds(`/proc/${pid}/task/${pid}/stat`));
    const processStart = renderers.map((pid) => cpuSeconds(`/proc/${pid}/stat`));
    await sleep(kSeconds * 1000);
    const tasks = (await busy() - taskStart) / kSeconds;
    const threads = renderers.map((pid, i) => (cpuSeconds(`/proc/${pid}/task/${pid}/stat`) - threadStart[i]) / kSeconds);
    const processes = renderers.map((pid, i) => (cpuSeconds(`/proc/${pid}/stat`) - processStart[i]) / kSeconds);
    const busiest = processes.indexOf(Math.max(...processes));
    console.log(`browser, menu with music: main thread CPU ${percent(threads[busiest])}, its tasks' wall time ` +
                `${percent(tasks)}; the renderer process with all its threads ${percent(processes[busiest])}`);
    return {thread: threads[busiest], process: processes[busiest]};
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const percent = (share) => `${(share * 100).toFixed(1)} %`;

// utime + stime of a process (all its threads) or of one thread.
function cpuSeconds(statFile) {
  const fields = fs.readFileSync(statFile, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;  // clock ticks of 10 ms
}

function commandLine(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
  } catch (error) {
    return '';
  }
}

// Every descendant of a process.
function childProcesses(root) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    try {
      parents.set(Number(entry), Number(fs.readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ')[1]));
    } catch (error) { /* gone meanwhile */ }
  }
  const found = [];
  const walk = (pid) => {
    for (const [child, parent] of parents) if (parent === pid) { found.push(child); walk(child); }
  };
  walk(root);
  return found;
}

async function nativeSide() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorix-bench-native-'));
  fs.writeFileSync(path.join(folder, 'VTX.SAV'), kSettingsMade);
  const xvfb = spawn('Xvfb', [':64', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'], {stdio: 'ignore'});
  await sleep(1000);
  const env = {...process.env, DISPLAY: ':64', SDL_AUDIODRIVER: 'dummy', XDG_CONFIG_HOME: folder};
  const game = spawn(native, ['--scale=3', `--data-dir=${path.dirname(native)}`, '--save-dir=.'],
                     {cwd: folder, env, stdio: 'ignore'});
  try {
    await sleep(11000);
    // A press held as a player holds it: the credits' wipe polls no button.
    execFileSync('xdotool', ['search', '--sync', '--name', '^Vantorix', 'mousemove', '--window', '%1', '480', '360',
                             'mousedown', '1', 'sleep', '0.6', 'mouseup', '1'], {env});
    await sleep(2000);
    const start = cpuSeconds(`/proc/${game.pid}/stat`);
    await sleep(kSeconds * 1000);
    const share = (cpuSeconds(`/proc/${game.pid}/stat`) - start) / kSeconds;
    console.log(`native, menu with music: the process with all its threads ${percent(share)}`);
    return share;
  } finally {
    // The game closes as from the window's close button, then the server goes.
    game.kill('SIGTERM');
    for (let i = 0; i < 50 && game.exitCode === null && game.signalCode === null; ++i) await sleep(100);
    if (game.exitCode === null && game.signalCode === null) game.kill('SIGKILL');
    xvfb.kill();
    await sleep(500);
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

(async () => {
  download();
  const browser = await browserSide();
  const native = await nativeSide();
  const ratio = (share) => (share / Math.max(native, 1e-6)).toFixed(2);
  console.log(`browser / native: main thread ${ratio(browser.thread)} (budget 2), ` +
              `renderer process ${ratio(browser.process)}`);
  process.exit(0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
