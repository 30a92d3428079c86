import { $ } from './page.js';
import { Settings } from './settings.js';

// --- The reading view's text: its size, its face and the width of its
// lines, each one of a few choices, chosen in the bar and remembered. Each
// is shown as a data attribute of the page's body, which style.css reads ---
const TEXT_SETTINGS = [
  { id: 'text-size', name: 'textSize', choices: ['small', 'normal', 'large', 'larger'], standard: 'normal' },
  { id: 'text-face', name: 'textFace', choices: ['sans', 'serif', 'mono'], standard: 'sans' },
  { id: 'line-width', name: 'lineWidth', choices: ['narrow', 'normal', 'wide', 'full'], standard: 'normal' },
];

function showTextSetting(setting, value) {
  document.body.dataset[setting.name] = value;
  $(setting.id).value = value;
}

// A remembered choice that is no longer offered is forgotten. `changed` is
// told when the player chose another.
export function startTextSettings(changed) {
  for (const setting of TEXT_SETTINGS) {
    const kept = Settings.get(setting.name);
    showTextSetting(setting, setting.choices.includes(kept) ? kept : setting.standard);
    $(setting.id).addEventListener('change', (event) => {
      const value = event.target.value;
      if (!setting.choices.includes(value)) return;
      showTextSetting(setting, value);
      Settings.set(setting.name, value);
      changed();
    });
  }
}
