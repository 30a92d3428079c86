import { $ } from './page.js';

// --- The bar on a narrow screen: one row with the game's name, Undo and
// the menu button, which opens the rest of the bar below it. The menu
// closes with Escape (the focus back on its button), and when the focus
// or a touch goes elsewhere ---
export const BarMenu = {
  isOpen: () => $('menu').getAttribute('aria-expanded') === 'true',
  open(opened) {
    $('menu').setAttribute('aria-expanded', String(opened));
  },
  start() {
    const bar = $('bar');
    $('menu').addEventListener('click', () => this.open(!this.isOpen()));
    bar.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || !this.isOpen()) return;
      event.preventDefault();
      this.open(false);
      $('menu').focus();
    });
    // Not when the window alone loses the focus, as to a file chooser.
    bar.addEventListener('focusout', (event) => {
      if (event.relatedTarget instanceof Node && !bar.contains(event.relatedTarget)) this.open(false);
    });
    document.addEventListener('pointerdown', (event) => {
      if (this.isOpen() && !bar.contains(event.target)) this.open(false);
    });
  },
};

// The page's height follows the visual viewport: what a phone's soft
// keyboard leaves of the window, where the browser does not make the page
// smaller itself. Pinch zoom leaves it alone: the zoomed view is part of
// the same page.
export function followViewport(changed) {
  const view = window.visualViewport;
  if (!view) return;
  const fit = () => {
    const root = document.documentElement.style;
    if (view.scale > 1.01) {
      root.removeProperty('--view-height');
      root.removeProperty('--view-top');
    } else {
      root.setProperty('--view-height', `${view.height}px`);
      root.setProperty('--view-top', `${view.offsetTop}px`);
    }
    changed();
  };
  view.addEventListener('resize', fit);
  view.addEventListener('scroll', fit);
  fit();
}
