// Where the scene data places a UI element, so that the page test taps the buttons where the game
// draws them, wherever a change to the scenes moves them.
import fs from 'node:fs';
import path from 'node:path';

// The UI's reference canvas: 1080 x 1920 units, y up, scaled to the height of the game view.
const referenceHeight = 1920;
const canvasRect = {x0: 0, y0: 0, x1: 1080, y1: referenceHeight};

const lerp = (a, b, t) => a + (b - a) * t;

// The rectangle of one element in canvas units, inside its parent's, as RectTransform lays it out.
function placeIn(parent, rect) {
  const anchorMin = rect.anchorMin ?? [0.5, 0.5];
  const anchorMax = rect.anchorMax ?? [0.5, 0.5];
  const pivot = rect.pivot ?? [0.5, 0.5];
  const position = rect.anchoredPosition ?? [0, 0];
  const sizeDelta = rect.sizeDelta ?? [100, 100];
  const low = [lerp(parent.x0, parent.x1, anchorMin[0]), lerp(parent.y0, parent.y1, anchorMin[1])];
  const high = [lerp(parent.x0, parent.x1, anchorMax[0]), lerp(parent.y0, parent.y1, anchorMax[1])];
  const size = [high[0] - low[0] + sizeDelta[0], high[1] - low[1] + sizeDelta[1]];
  const pivotX = lerp(low[0], high[0], pivot[0]) + position[0];
  const pivotY = lerp(low[1], high[1], pivot[1]) + position[1];
  return {x0: pivotX - size[0] * pivot[0], y0: pivotY - size[1] * pivot[1],
    x1: pivotX + size[0] * (1 - pivot[0]), y1: pivotY + size[1] * (1 - pivot[1])};
}

// The area the interface is laid out in: the whole canvas, in canvas units (the page has no safe-area
// insets in a headless browser).
function layoutArea(view) {
  const scale = view.height / referenceHeight;
  const c = view.canvas;
  return {x0: (c.x - view.x) / scale, x1: (c.x + c.width - view.x) / scale,
    y0: (view.y + view.height - (c.y + c.height)) / scale, y1: (view.y + view.height - c.y) / scale};
}

const named = (objects, name) => (objects ?? []).find((object) => object.name === name);
const component = (object, type) => (object.components ?? []).find((c) => c.type === type);

export class SceneLayout {
  constructor(file) {
    this.file = file;
    this.scene = JSON.parse(fs.readFileSync(file, 'utf8'));
  }

  static forScene(root, sceneName) {
    return new SceneLayout(path.join(root, 'assets/scenes', `${sceneName}.json`));
  }

  // The element at a path of names such as "UI/Main/Play": the first name is a top-level object,
  // whose canvas fills the view.
  has(elementPath) {
    return this.#walk(elementPath, null) !== null;
  }

  // Its rectangle in canvas units; a path the scene lacks fails, naming the file.
  rect(elementPath, view) {
    const rect = this.#walk(elementPath, view);
    if (!rect) throw new Error(`${this.file} has no UI element ${elementPath}`);
    return rect;
  }

  // Its middle in page pixels, given the game view on the page (and the canvas it lies in, which
  // the interface is laid out over).
  centreOnPage(elementPath, view) {
    const r = this.rect(elementPath, view);
    const scale = view.height / referenceHeight;
    return {x: view.x + ((r.x0 + r.x1) / 2) * scale, y: view.y + view.height - ((r.y0 + r.y1) / 2) * scale};
  }

  // Its rectangle in page pixels (y down).
  areaOnPage(elementPath, view) {
    const r = this.rect(elementPath, view);
    const scale = view.height / referenceHeight;
    return {x: view.x + r.x0 * scale, y: view.y + view.height - r.y1 * scale,
      width: (r.x1 - r.x0) * scale, height: (r.y1 - r.y0) * scale};
  }

  #walk(elementPath, view) {
    const [top, ...rest] = elementPath.split('/');
    let object = named(this.scene.objects, top);
    if (!object) return null;
    let rect = view && view.canvas ? layoutArea(view) : canvasRect;
    for (const name of rest) {
      object = named(object.children, name);
      if (!object) return null;
      const transform = component(object, 'RectTransform');
      if (transform) rect = placeIn(rect, transform);
    }
    return rect;
  }
}
