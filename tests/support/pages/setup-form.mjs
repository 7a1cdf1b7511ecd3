// Reading and driving the setup picker's form.
export function formState(page) {
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    const options = (list) => [...list.options].map((o) => [o.value, o.text]);
    return {
      providers: options($('f-provider')),
      selected: $('f-provider').value,
      hint: $('provider-hint').textContent,
      keyShown: !$('key-row').hidden,
      keyPlaceholder: $('f-key').placeholder,
      key: $('f-key').value,
      modelShown: !$('model-row').hidden,
      models: options($('f-model')),
    };
  });
}

export function errorBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('setup-error');
    return box.hidden ? null : box.textContent;
  });
}

export function button(page, id) {
  return page.evaluate((i) => {
    const b = document.getElementById(i);
    return { text: b.textContent, disabled: b.disabled, spinner: b.querySelector('.spinner.spinner-sm') !== null };
  }, id);
}

export async function choose(page, { provider, name, key, model } = {}) {
  if (provider !== undefined) await page.selectOption('#f-provider', provider);
  if (name !== undefined) await page.fill('#f-name', name);
  if (key !== undefined) await page.fill('#f-key', key);
  if (model !== undefined) await page.selectOption('#f-model', model);
}

export function lines(prefix, count) {
  return Array.from({ length: count }, (_, i) => `${prefix} ${i + 1}`);
}

export function waitForText(page, selector, text) {
  return page.waitForFunction(([s, t]) => document.querySelector(s)?.textContent === t, [selector, text]);
}
