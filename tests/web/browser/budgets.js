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
    await page.mouse.click(480, 360);  // skips the credits: the main menu and its music
    await sleep(2000);
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const busy = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const start = await busy();
    await sleep(kSeconds * 1000);
    const share = (await busy() - start) / kSeconds;
    console.log(`browser: main thread busy ${(share * 100).toFixed(1)} % in the menu with music`);
    return share;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;  // utime + stime, all threads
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
    execFileSync('xdotool', ['search', '--sync', '--name', '^Vantorix', 'windowactivate', '--sync',
                             'mousemove', '--window', '%1', '480', '360', 'click', '1'], {env});
    await sleep(2000);
    const start = cpuSeconds(game.pid);
    await sleep(kSeconds * 1000);
    const share = (cpuSeconds(game.pid) - start) / kSeconds;
    console.log(`native: process CPU ${(share * 100).toFixed(1)} % in the menu with music`);
    return share;
  } finally {
    game.kill('SIGTERM');
    xvfb.kill();
    await sleep(500);
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

(async () => {
  download();
  const browser = await browserSide();
  const native = await nativeSide();
  console.log(`browser / native: ${(browser / Math.max(native, 1e-6)).toFixed(2)} (budget 2)`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
