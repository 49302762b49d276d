// SPDX-License-Identifier: GPL-2.0-or-later
// The sound's last step in the browser: plays the chunks the game renders
// (16-bit stereo, posted by page_bridge.js) in order, silence when none wait.
class VantorixSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;
    this.port.onmessage = (event) => this.chunks.push(event.data);
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] || left;
    let i = 0;
    while (i < left.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      while (i < left.length && this.offset < chunk.length) {
        left[i] = chunk[this.offset] / 32768;
        right[i] = chunk[this.offset + 1] / 32768;
        this.offset += 2;
        ++i;
      }
      if (this.offset >= chunk.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    for (; i < left.length; ++i) left[i] = right[i] = 0;
    return true;
  }
}

registerProcessor('vantorix-sound', VantorixSound);
