// What the page remembers of the player's choices, where it may.
export const Settings = {
  get(name) {
    try {
      return localStorage.getItem(`yarne.${name}`);
    } catch (e) {
      return null;
    }
  },
  set(name, value) {
    try {
      localStorage.setItem(`yarne.${name}`, value);
    } catch (e) {
      // Not remembered: it holds for this visit.
    }
  },
};
