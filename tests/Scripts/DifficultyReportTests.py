#!/usr/bin/env python3
"""scripts/difficulty-report tallies what a stand-in game says it played: every attempt once, by
skill, difficulty and recipe, with its length and shots per kill, and draws the win rates."""
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


class DifficultyReport(unittest.TestCase):
    def test_the_tables_add_up_to_the_levels_played(self):
        with tempfile.TemporaryDirectory() as out:
            env = dict(os.environ, DIFFICULTY_BINARY=os.path.join(HERE, "fake_spire.py"), DIFFICULTY_OUT=out,
                       DIFFICULTY_SKILLS="0.5 1")
            run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "difficulty-report"), "15"], env=env,
                                 capture_output=True, text=True, timeout=300)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            with open(os.path.join(out, "difficulty.csv")) as f:
                rows = list(csv.DictReader(f))
            # Two blocks a skill (levels 1-10 and 11-15), each playing its count of attempts.
            self.assertEqual(len(rows), 30)
            self.assertEqual({r["skill"] for r in rows}, {"0.5", "1.0"})
            with open(os.path.join(out, "difficulty.md")) as f:
                md = f.read()
            for skill in ("0.5", "1.0"):
                mine = [r for r in rows if r["skill"] == skill]
                won = sum(r["result"] == "won" for r in mine)
                rate = "%.0f%%" % (100.0 * won / len(mine))
                self.assertIn("| all levels | %g | 15 | %s | 10.0 | 1.67 |" % (float(skill), rate), md)
                for recipe in ("normal 1", "normal 2"):
                    count = sum(r["recipe"] == recipe for r in mine)
                    self.assertIn("| %s | %g | %d |" % (recipe + " (Random_Normal_0" + recipe[-1] + ")",
                                                        float(skill), count), md)
            self.assertIn("| normal | 1 | 15 |", md)
            if shutil.which("gnuplot"):
                with open(os.path.join(out, "difficulty.png"), "rb") as f:
                    self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
