// Reading a screenshot's pixels, and the colours the page test looks for.

// Decodes the PNG in the page itself (the browser reads PNG; node alone does not) and returns
// {width, height, data} with data as RGBA bytes.
export async function readPixels(page, png) {
  const base64 = Buffer.from(png).toString('base64');
  const {width, height, bytes} = await page.evaluate(async (encoded) => {
    const image = new Image();
    image.src = `data:image/png;base64,${encoded}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return {width: image.width, height: image.height, bytes: btoa(text)};
  }, base64);
  return {width, height, data: Buffer.from(bytes, 'base64')};
}

// The 9:16 play field the game draws in the middle of the canvas; the canvas around it is drawn too
// (the scene's background, the interface's edges), and the view keeps the canvas it lies in.
export function gameView(canvas) {
  const width = Math.min(canvas.width, (canvas.height * 9) / 16);
  const height = (width * 16) / 9;
  return {x: canvas.x + (canvas.width - width) / 2, y: canvas.y + (canvas.height - height) / 2, width, height,
    canvas};
}

// How many pixels of the area match, and where their middle is.
export function countPixels(pixels, area, matches) {
  const x0 = Math.max(0, Math.floor(area.x));
  const y0 = Math.max(0, Math.floor(area.y));
  const x1 = Math.min(pixels.width, Math.ceil(area.x + area.width));
  const y1 = Math.min(pixels.height, Math.ceil(area.y + area.height));
  let count = 0;
  let sumX = 0;
  let sumY = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * pixels.width + x) * 4;
      if (!matches(pixels.data[i], pixels.data[i + 1], pixels.data[i + 2])) continue;
      ++count;
      sumX += x;
      sumY += y;
    }
  }
  return {count, meanX: count ? sumX / count : NaN, meanY: count ? sumY / count : NaN};
}

// Where the matching pixels of the area crowd most: the middle of those within `reach` pixels of
// the fullest `cell`-sized square. A thin line of the same colour elsewhere (a laser beam) pulls a
// plain mean towards it; it does not move this.
export function densestSpot(pixels, area, matches, cell, reach) {
  const cols = Math.max(1, Math.ceil(area.width / cell));
  const rows = Math.max(1, Math.ceil(area.height / cell));
  let best = {count: 0};
  for (let row = 0; row < rows; ++row) {
    for (let col = 0; col < cols; ++col) {
      const square = {x: area.x + col * cell, y: area.y + row * cell, width: cell, height: cell};
      const found = countPixels(pixels, square, matches);
      if (found.count > best.count) best = found;
    }
  }
  if (!best.count) return {count: 0, meanX: NaN, meanY: NaN};
  return countPixels(pixels, {x: best.meanX - reach, y: best.meanY - reach, width: 2 * reach, height: 2 * reach},
      matches);
}

// The rocket's red paint (nose and fins).
export const isRocketRed = (r, g, b) => r > 180 && g < 90 && b < 90;
// The round pause button of the HUD.
export const isPauseCyan = (r, g, b) => r < 120 && g > 170 && b > 190;
// The gold of the game-over title.
export const isGoldText = (r, g, b) => r > 200 && g > 160 && b < 110;
// Deep space behind everything.
export const isDarkBackground = (r, g, b) => r + g + b < 200;
// The pale cyan of the fuel left in the HUD's bar (not the white of the stars).
export const isFuelFill = (r, g, b) => r > 150 && r < 215 && g > 220 && b > 230;
