#!/usr/bin/python3
"""A browser player for the tests: a real headless Chromium driven by selenium, told what to do
by the test one JSON line at a time on stdin, answering one JSON line on stdout for each. The
test (the whole program hosting on the loopback) decides every step and checks the host's
side; this side only plays the page as a person would and reports what the page shows."""

import base64
import json
import os
import shutil
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

WAIT_S = 10

PAGE_STATE = """
const $ = (id) => document.getElementById(id);
return {
  // Row by row as drawn (as many columns as the widest row), each row as 14 slots again.
  board: (() => {
    const slots = [...document.querySelectorAll('#board .slot')];
    const columns = getComputedStyle($('board')).gridTemplateColumns.split(' ').length;
    let text = '';
    slots.forEach((s, i) => {
      text += s.matches('.hidden, .revealed') ? '_' : (s.textContent || ' ');
      if (i % columns === columns - 1) text += ' '.repeat(14 - columns);
    });
    return text.replace(/ +$/, '');
  })(),
  revealed: [...document.querySelectorAll('#board .slot.revealed')].map((s) => s.textContent).join(''),
  strikes: $('strikes').textContent,
  parts: document.querySelectorAll('#figure .part.shown').length,
  result: $('result').textContent,
  status: $('status').textContent,
  topic: $('topic').textContent,
  clock: $('clock').textContent,
  joined: !$('game').hidden,
  playing: !$('answerButton').disabled && document.querySelectorAll('#board .slot').length > 0,
  lang: document.documentElement.lang,
  unnamed: [...document.querySelectorAll('button')].filter((b) => !(b.getAttribute('aria-label') || b.textContent.trim())).length,
};
"""

TIMED_KEY = """
const [key, done] = arguments;
const button = document.querySelector(`#keys button[data-key="${key}"]`);
if (!button || button.disabled) { done(-1); return; }
const observer = new MutationObserver(() => { observer.disconnect(); done(performance.now() - start); });
observer.observe(document.getElementById('board'), { childList: true });
observer.observe(document.getElementById('strikes'), { childList: true, characterData: true, subtree: true });
const start = performance.now();
button.click();
"""


def chromium(width, height):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which('chromium') or '/usr/bin/chromium'
    for flag in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync'):
        options.add_argument(flag)
    profile = tempfile.mkdtemp(prefix='quorvix-chromium-')
    options.add_argument('--user-data-dir=' + profile)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.add_argument(f'--window-size={width},{height}')
    # The WebSocket's frames as the browser received them, from Chromium's own log.
    options.set_capability('goog:loggingPrefs', {'performance': 'ALL'})
    service = Service(shutil.which('chromedriver') or '/usr/bin/chromedriver')
    return webdriver.Chrome(service=service, options=options), profile


class Player:
    def __init__(self, width, height):
        self.driver, self.profile = chromium(width, height)
        self.frames = []
        self.set_size(width, height)

    def set_size(self, width, height):
        # The page's viewport exactly, as a phone's or a desktop's (the window's own size
        # includes what a headless window has around the page).
        self.driver.set_window_size(width, height)
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': width < 600})

    def state(self):
        return self.driver.execute_script(PAGE_STATE)

    def wait_for(self, test):
        end = time.monotonic() + WAIT_S
        state = self.state()
        while not test(state) and time.monotonic() < end:
            time.sleep(0.02)
            state = self.state()
        return state

    def collect_frames(self):
        for entry in self.driver.get_log('performance'):
            message = json.loads(entry['message'])['message']
            if message.get('method') != 'Network.webSocketFrameReceived':
                continue
            response = message['params']['response']
            if response.get('opcode') == 2:
                self.frames.append(response['payloadData'])

    def do(self, command):
        if 'open' in command:
            self.driver.get(command['open'])
            return {'title': self.driver.title, **self.state()}
        if 'join' in command:
            for box in ('room', 'name'):
                self.driver.find_element(By.ID, box).clear()
                self.driver.find_element(By.ID, box).send_keys(command['join'][box])
            self.driver.find_element(By.ID, 'joinButton').click()
            # In, or told why not (the tries before show "…").
            return self.wait_for(lambda s: s['joined'] or (s['status'] and not s['status'].strip().endswith('…')))
        if 'until' in command:
            want = command['until']
            return self.wait_for(lambda s: s['playing'] if want == 'playing' else bool(s['result']) and not s['playing'])
        if 'key' in command:
            before = self.state()
            key = command['key']
            if command.get('how') == 'type':
                ActionChains(self.driver).send_keys(key).perform()
            else:
                self.driver.find_element(By.CSS_SELECTOR, f'#keys button[data-key="{key}"]').click()
            return self.wait_for(lambda s: (s['board'], s['strikes'], s['playing']) !=
                                 (before['board'], before['strikes'], before['playing']))
        if 'answer' in command:
            before = self.state()
            box = self.driver.find_element(By.ID, 'answer')
            box.send_keys(command['answer'])
            self.driver.find_element(By.ID, 'answerButton').click()
            return self.wait_for(lambda s: (s['board'], s['playing']) != (before['board'], before['playing']))
        if 'timed_key' in command:
            # Key to board inside the page: from the click to the page's own redraw of the
            # board or the strikes, timed by the page's clock (no WebDriver hop in it).
            return {'ms': self.driver.execute_async_script(TIMED_KEY, command['timed_key']), **self.state()}
        if 'drop' in command:
            # The link breaks under the page (as a Wi-Fi that drops): the page comes back by itself.
            self.driver.execute_script('game.socket.close()')
            # "Reconnecting…" for the half second before the page tries, then whatever comes.
            self.wait_for(lambda s: s['status'].strip().endswith('…'))
            return self.wait_for(lambda s: not s['status'].strip().endswith('…'))
        if 'frames' in command:
            self.collect_frames()
            return {'frames': self.frames}
        if 'resize' in command:
            self.set_size(*command['resize'])
            return {'size': command['resize']}
        if 'screenshot' in command:
            width, height = command['size']
            self.set_size(width, height)
            time.sleep(0.2)
            self.driver.save_screenshot(command['screenshot'])
            return {'saved': command['screenshot']}
        return {'error': 'unknown command'}

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


def main():
    width, height = (int(n) for n in (sys.argv[1:3] if len(sys.argv) >= 3 else (360, 640)))
    player = Player(width, height)
    try:
        print(json.dumps({'ready': True}), flush=True)
        for line in sys.stdin:
            command = json.loads(line)
            if 'quit' in command:
                break
            try:
                answer = player.do(command)
            except Exception as error:  # the test sees what failed and fails itself
                answer = {'error': f'{type(error).__name__}: {error}'}
            print(json.dumps(answer), flush=True)
    finally:
        player.close()


if __name__ == '__main__':
    main()
