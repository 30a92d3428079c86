import { $ } from './page.js';
import { Settings } from './settings.js';

// --- The speaker: the bell and the game's tones through Web Audio, one
// after another, each faded in and out so that it does not click ---
const FADE = 0.005;
export const Speaker = {
  context: null,
  end: 0, // when the last tone ends, on the audio clock
  muted: Settings.get('muted') === '1',
  // Browsers let a page sound only after the player has done something.
  wake() {
    try {
      this.context ||= new AudioContext();
      if (this.context.state === 'suspended') this.context.resume();
    } catch (e) {
      this.context = null; // no sound here
    }
  },
  play(hertz, seconds) {
    const audio = this.context;
    if (this.muted || !audio || audio.state !== 'running' || seconds <= 0) return;
    const start = Math.max(audio.currentTime, this.end);
    this.end = start + seconds;
    if (hertz <= 0) return; // a rest
    const fade = Math.min(FADE, seconds / 4);
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = Math.min(hertz, 20000);
    const gain = audio.createGain();
    gain.gain.setValueAtTime(0, start);
    gain.gain.linearRampToValueAtTime(0.1, start + fade);
    gain.gain.setValueAtTime(0.1, start + seconds - fade);
    gain.gain.linearRampToValueAtTime(0, start + seconds);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(start);
    oscillator.stop(start + seconds);
  },
  bell() {
    this.play(800, 0.1);
  },
  tone(hertz, ms) {
    this.play(hertz, ms / 1000);
  },
  setMuted(muted) {
    this.muted = muted;
    Settings.set('muted', muted ? '1' : '0');
    $('mute').setAttribute('aria-pressed', String(muted));
  },
};
