#!/usr/bin/env python3
"""scripts/soak judges a run the way it says: each fault of a stand-in game fails the soak with
its own reason, and a clean soak passes with its figures. Needs python3 and sqlite3 only."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def soak(levels, fault="", kill_share="0", out=None):
    env = dict(os.environ, SOAK_BINARY=os.path.join(HERE, "fake_spire.py"), SOAK_OUT=out, SOAK_SEED="7",
               SOAK_KILL_SHARE=kill_share, SOAK_HANG_SECONDS="3", FAKE_SPIRE_FAULT=fault, FAKE_SPIRE_FAULT_RUN="2")
    return subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "soak"), str(levels)], env=env,
                          capture_output=True, text=True, timeout=300)


class Soak(unittest.TestCase):
    def test_every_fault_fails_the_soak_with_its_reason(self):
        cases = [
            ("backwards", "the level went back"),
            ("coins", "coins went from"),
            ("owned", "ownedWeapons lost"),
            ("corrupt", "integrity check"),
            ("torn", "torn line"),
            ("sanitizer", "sanitizer report"),
            ("crash", "ended with signal SIGABRT"),
            ("hang", "hung: still going"),
        ]
        for fault, reason in cases:
            with self.subTest(fault=fault), tempfile.TemporaryDirectory() as out:
                run = soak(12, fault, out=out)
                self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
                self.assertIn("soak: FAILED: run 2", run.stdout)
                self.assertIn(reason, run.stdout)

    def test_a_clean_soak_with_kills_passes_and_counts_what_was_played(self):
        with tempfile.TemporaryDirectory() as out:
            run = soak(16, kill_share="0.5", out=out)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertIn("soak: 16 level(s) in", run.stdout)
            self.assertIn("0 crash(es)", run.stdout)
            self.assertRegex(run.stdout, r"; [1-9][0-9]* SIGKILL\(s\);", "some runs were killed")
            self.assertIn("soak: passed", run.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
