// SPDX-License-Identifier: GPL-2.0-or-later
// The browser build in Debian's chromium, headless, driven over the DevTools
// protocol with real input events: a first start answered from the keyboard,
// the title's pixels against the native build's shot, an instant click in the
// main menu, sound after a gesture, the settings across a reload (the page's
// close does what the window's close does), and a hidden tab's clock.
//
//   SITE=build-web/site NATIVE=build/game/vantorix node --test
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {serveSite} = require('../../../tools/web/serve-site.js');

const site = path.resolve(process.env.SITE || '../../../build-web/site');
const native = path.resolve(process.env.NATIVE || '../../../build/game/vantorix');
const kBrowserFlags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                       '--disable-background-networking', '--disable-component-update', '--disable-sync'];
// The canvas at 1280 x 960 device pixels: every game pixel is a block 4 wide
// and 4.8 tall, whose middle the sharp scaler leaves unblended.
const kViewport = {width: 1280, height: 960, deviceScaleFactor: 1};

// The installation as a player answers it: not bloodless, then the two
// notices of a Sound Blaster.
const kInstallKeys = ['y', 'Space', 'Space'];
const kInstallScript = 'key y\nwait 400\nkey Space\nwait 400\nkey Space\n';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs the native game headless with a script, with the settings of an
// earlier run's folder if given; returns its folder.
function nativeRun(name, script, settingsFrom) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `vantorix-native-${name}-`));
  fs.writeFileSync(path.join(folder, 'script.txt'), script);
  if (settingsFrom) fs.copyFileSync(path.join(settingsFrom, 'VTX.SAV'), path.join(folder, 'VTX.SAV'));
  // With a capture file the native game has a sound card, as the page has.
  execFileSync(native, ['--headless', `--data-dir=${path.dirname(native)}`, '--save-dir=.', '--script=script.txt',
                        '--audio-out=sound.wav',
                        '--max-ms=60000'],
               {cwd: folder, env: {...process.env, XDG_CONFIG_HOME: folder}, stdio: 'ignore'});
  return folder;
}

// The game's picture read back from the canvas, one sample per game pixel,
// as 320 x 200 RGBA bytes.
async function gamePixels(page) {
  return Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const all = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const out = new Uint8Array(320 * 200 * 4);
    for (let y = 0; y < 200; ++y) {
      const row = Math.floor((y + 0.5) * canvas.height / 200);
      for (let x = 0; x < 320; ++x) {
        const column = Math.floor((x + 0.5) * canvas.width / 320);
        out.set(all.subarray((row * canvas.width + column) * 4, (row * canvas.width + column) * 4 + 4), (y * 320 + x) * 4);
      }
    }
    return Array.from(out);
  }));
}

// A PNG decoded by the page itself, as 320 x 200 RGBA bytes.
async function pngPixels(page, file) {
  const url = 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  return Buffer.from(await page.evaluate(async (source) => {
    const image = new Image();
    image.src = source;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, image.width, image.height).data);
  }, url));
}

function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < Math.min(a.length, b.length); i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count + Math.abs(a.length - b.length) / 4;
}

async function until(what, check, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

const gameMs = (page) => page.evaluate(() => Module.vantorixGameMs || 0);
// A canvas point for a game pixel, in the page's coordinates.
const at = (x, y) => [(x + 0.5) * kViewport.width / 320, (y + 0.5) * kViewport.height / 200];

test('the site in headless chromium', async (t) => {
  const server = await serveSite(site, 0);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorix-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: false, args: kBrowserFlags, userDataDir: profile,
    defaultViewport: kViewport
  });
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  t.after(async () => {
    await browser.close();
    server.closeAllConnections();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  });

  // The same screens from the native game: the title, the main menu with the
  // pointer where the credits were clicked away, the practice menu.
  const reference = nativeRun('title', kInstallScript + 'wait 3000\nshot title\nwait 6000\nclick left 160 100\n' +
                              'wait 2500\nshot menu\nclick left 125 64\nwait 2500\nshot practice\nquit\n');
  const shot = (name) => pngPixels(page, path.join(reference, `${name}.png`));

  await t.test('the page loads and shows its first frame', async () => {
    await page.goto(address, {waitUntil: 'load'});
    const firstFrameMs = await until('the first frame', () => page.evaluate(() => Module.vantorixFirstFrameMs), 10000);
    console.log(`first frame ${Math.round(firstFrameMs)} ms after the page was asked for`);
    assert.deepEqual(problems, []);
  });

  await t.test('the installation is answered with key events and the title equals the native shot', async () => {
    for (const key of kInstallKeys) {
      const before = await gameMs(page);
      await until('the game to wait for a key', async () => (await gameMs(page)) > before + 300, 5000);
      await page.keyboard.press(key);
    }
    const expected = await shot('title');
    let differing = -1;
    await until('the title', async () => {
      differing = differingPixels(await gamePixels(page), expected);
      return differing === 0;
    }, 8000).catch(() => assert.fail(`the title differs from the native shot in ${differing} pixels`));
  });

  await t.test('sound plays after the first gesture', async () => {
    await until('the audio worklet', () => page.evaluate(() => !!Module.vantorixAudio), 5000);
    const peak = await page.evaluate(async () => {
      const {context, node} = Module.vantorixAudio;
      const analyser = context.createAnalyser();
      analyser.fftSize = 2048;
      node.connect(analyser);
      const samples = new Float32Array(analyser.fftSize);
      let loudest = 0;
      for (let i = 0; i < 20; ++i) {
        await new Promise((resolve) => setTimeout(resolve, 50));
        analyser.getFloatTimeDomainData(samples);
        for (const sample of samples) loudest = Math.max(loudest, Math.abs(sample));
      }
      node.disconnect(analyser);
      return loudest;
    });
    assert.ok(peak > 0.01, `the sound's peak is ${peak}`);
  });

  await t.test('an instant click on a main-menu item acts', async () => {
    // The credits follow the title; a click skips them into the main menu
    // (not while one of their wipes runs: then the next click does).
    const menu = await shot('menu');
    await until('the credits', async () => (await gameMs(page)) > 12000, 15000);
    let differing = -1;
    await until('the main menu', async () => {
      await page.mouse.click(...at(160, 100), {delay: 100});
      await sleep(2500);
      differing = differingPixels(await gamePixels(page), menu);
      return differing === 0;
    }, 10000).catch(() => assert.fail(`the main menu differs from the native shot in ${differing} pixels`));
    // Down and up in one go, as a tap or a quick click comes.
    await page.mouse.click(...at(125, 64), {delay: 0});
    const practice = await shot('practice');
    await until('the practice menu', async () => (differing = differingPixels(await gamePixels(page), practice)) === 0, 5000)
      .catch(() => assert.fail(`the practice menu differs from the native shot in ${differing} pixels`));
  });

  await t.test('a hidden tab stops the clock', async () => {
    const other = await browser.newPage();
    await other.bringToFront();
    await until('the tab to hide', () => page.evaluate(() => document.visibilityState === 'hidden'), 3000);
    await until('the pause', () => page.evaluate(() => Module.vantorixPaused), 3000);
    const before = await gameMs(page);
    await sleep(1000);
    assert.equal(await gameMs(page), before);
    await page.bringToFront();
    await until('the clock to run again', async () => (await gameMs(page)) > before + 200, 3000);
    await other.close();
  });

  await t.test('a reload keeps the settings, saved as closing the window saves them', async () => {
    const expected = fs.readFileSync(path.join(reference, 'VTX.SAV'));
    await page.reload({waitUntil: 'load'});
    await until('the first frame', () => page.evaluate(() => Module.vantorixFirstFrameMs), 10000);
    const saved = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/save/VTX.SAV'))));
    assert.deepEqual(saved, expected);
    // No installation this time: the title comes straight away.
    const title = await shot('title');
    let differing = -1;
    await until('the title', async () => (differing = differingPixels(await gamePixels(page), title)) === 0, 8000)
      .catch(() => assert.fail(`after the reload the title differs from the native shot in ${differing} pixels`));
  });

  await t.test('Ctrl+F5 and the order form\'s print arrive as downloads', async () => {
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorix-downloads-'));
    t.after(() => fs.rmSync(downloads, {recursive: true, force: true}));
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    const arrived = (pattern) => until(`a download named like ${pattern}`, () => {
      const name = fs.readdirSync(downloads).find((file) => pattern.test(file));
      return name && fs.statSync(path.join(downloads, name)).size > 0 ? path.join(downloads, name) : null;
    }, 5000);

    await page.keyboard.down('Control');
    await page.keyboard.press('F5');
    await page.keyboard.up('Control');
    const png = fs.readFileSync(await arrived(/^vantorix-\d{8}-\d{6}\.png$/));
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    // At 4:3, as the window saves them by default.
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1280, 960]);

    // The main menu's Exit, two pages of news, then P on the closing text
    // screen: the printout is what the native game sends to its printer file.
    const printed = nativeRun('print', 'wait 12000\nclick left 160 100\nwait 2500\nclick left 160 133\nwait 2500\n' +
                              'key Space\nwait 2500\nkey Space\nwait 2500\nkey p\nwait 2000\nquit\n', reference);
    const menu = await shot('menu');
    await until('the main menu', async () => {
      await page.mouse.click(...at(160, 100), {delay: 100});
      await sleep(2500);
      return differingPixels(await gamePixels(page), menu) === 0;
    }, 15000);
    await page.mouse.click(...at(160, 133), {delay: 100});
    for (const key of ['Space', 'Space', 'p']) {
      await sleep(2500);
      await page.keyboard.press(key);
    }
    const form = fs.readFileSync(await arrived(/^vantorix-order-form\.txt$/));
    assert.deepEqual(form, fs.readFileSync(path.join(printed, 'LPT1.TXT')));
  });

  assert.deepEqual(problems, []);
});
