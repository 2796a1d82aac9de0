#!/usr/bin/env python3
"""Stands in for the spire binary in the soak's own tests: plays --levels N "levels" in no time,
keeping saves, analytics and a summary the way the game does, and breaks in the way
FAKE_SPIRE_FAULT says on run FAKE_SPIRE_FAULT_RUN (counted in the data folder)."""
import json
import os
import sqlite3
import sys
import time

args = sys.argv[1:]


def value(option):
    return args[args.index(option) + 1]


data = value("--data-dir")
summary = value("--summary")
count = int(value("--levels"))
os.makedirs(data, exist_ok=True)
counter = os.path.join(data, "fake-runs")
run = int(open(counter).read()) + 1 if os.path.exists(counter) else 1
# Written aside and renamed: a SIGKILL right at start-up must not leave an empty counter.
with open(counter + ".new", "w") as f:
    f.write(str(run))
os.replace(counter + ".new", counter)
fault = os.environ.get("FAKE_SPIRE_FAULT", "") if run == int(os.environ.get("FAKE_SPIRE_FAULT_RUN", "2")) else ""

db = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)")
prefs = dict(db.execute("SELECT key, value FROM prefs"))
level, coins = int(prefs.get("level", 1)), int(prefs.get("coins", 0))
owned = str(prefs.get("ownedWeapons", "0"))
analytics = open(os.path.join(data, "analytics.jsonl"), "a")


def track(call, **more):
    analytics.write(json.dumps(dict({"frame": 1, "call": call}, **more)) + "\n")
    analytics.flush()


played = []
for i in range(count):
    time.sleep(0.3)
    won = (level + i) % 3 != 0
    track("trackLevelCompleted" if won else "trackLevelFailed", params=[level])
    if won:
        level += 1
        coins += 10
        track("trackEvent", name="soft_income", params=[10, coins - 10, "level"])
    if i == 0 and run % 2 == 0:
        coins -= 5  # a purchase, said in the analytics
        owned += ",%d" % run
        track("trackEvent", name="soft_outcome", params=[5, coins + 5, "weapon"])
    played.append({"number": level - won, "result": "won" if won else "lost", "recipe": "normal %d" % (level % 2 + 1),
                   "difficulty": "normal", "frames": 600, "kills": 3, "headshots": 1, "shots": 5})
    for key, kind, v in (("level", "int", level), ("coins", "int", coins), ("ownedWeapons", "string", owned)):
        db.execute("INSERT OR REPLACE INTO prefs VALUES(?, ?, ?)", (key, kind, v))
    db.commit()

if fault == "backwards":
    db.execute("UPDATE prefs SET value = 0 WHERE key = 'level'")
elif fault == "coins":
    db.execute("UPDATE prefs SET value = 0 WHERE key = 'coins'")
elif fault == "owned":
    db.execute("UPDATE prefs SET value = '' WHERE key = 'ownedWeapons'")
db.commit()
db.close()
if fault == "corrupt":
    with open(os.path.join(data, "prefs.sqlite"), "r+b") as f:
        f.seek(4096)
        f.write(b"\xff" * 4096)
elif fault == "torn":
    analytics.write('{"frame": 9, "call": "trackEv')
elif fault == "sanitizer":
    print("fake.cpp:12:5: runtime error: signed integer overflow", file=sys.stderr)
elif fault == "crash":
    os.abort()
elif fault == "hang":
    time.sleep(3600)
analytics.close()
json.dump({"levels": played}, open(summary, "w"))
