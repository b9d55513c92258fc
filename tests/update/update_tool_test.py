#!/usr/bin/env python3
"""t4200sim-update end to end: keygen, make, then check and download against a local HTTPS server."""
import json
import os
import stat
import subprocess
import sys
import tempfile
import unittest

TOOL = sys.argv.pop(1)
SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "feed_server.py")
SIGNATURE = "ZKV4200SM"


# The user's settings (the newest feed accepted) in a folder of the test's own.
SETTINGS = tempfile.TemporaryDirectory()
ENVIRONMENT = dict(os.environ, XDG_CONFIG_HOME=SETTINGS.name)


def run(*args):
    done = subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=120,
                          env=ENVIRONMENT)
    return done.returncode, done.stdout, done.stderr


class UpdateToolTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        w = cls.work.name
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                        "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", w + "/key.pem", "-out",
                        w + "/cert.pem", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                        "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
        os.mkdir(w + "/root")
        cls.server = subprocess.Popen(
            [sys.executable, SERVER, "--root", w + "/root", "--cert", w + "/cert.pem", "--key",
             w + "/key.pem", "--credentials", "trainer:pw"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        cls.port = int(cls.server.stdout.readline().split()[0])
        cls.base = "https://127.0.0.1:%d/feed" % cls.port

    @classmethod
    def tearDownClass(cls):
        cls.server.stdin.close()
        cls.server.wait(timeout=10)
        cls.work.cleanup()

    def path(self, name):
        return os.path.join(self.work.name, name)

    def installation(self, public_key):
        with open(self.path("installation.ini"), "w") as f:
            f.write("[update]\nurl=%s/T4200SIM.INF\nuser=trainer\npassword=pw\npublic_key=%s\n"
                    "ca_file=cert.pem\nsignature=%s\n" % (self.base, public_key, SIGNATURE))
        return self.path("installation.ini")

    def make(self, version, appcomps, *files, appparam=""):
        for name in files:
            with open(self.path(name), "wb") as f:
                f.write(b"contents of " + name.encode())
        return run("make", "--secret", self.path("secret"), "--base-url", self.base,
                   "--out", self.path("root/feed"), "--version", version, "--signature", SIGNATURE,
                   "--appname", "t4200sim", "--appcomps", appcomps, "--appparam", appparam,
                   *[self.path(name) for name in files])

    def publish(self, version, *files):
        code, _, err = self.make(version, files[0], *files)
        self.assertEqual(code, 0, err)

    def published_installation(self):
        if not os.path.exists(self.path("secret")):
            self.assertEqual(run("keygen", self.path("secret"), self.path("public"))[0], 0)
        return self.installation(open(self.path("public")).read().strip())

    def test_publish_check_and_download(self):
        self.assertEqual(run("keygen", self.path("secret"), self.path("public"))[0], 0)
        self.assertEqual(stat.S_IMODE(os.stat(self.path("secret")).st_mode), 0o600)
        public_key = open(self.path("public")).read().strip()
        installation = self.installation(public_key)

        self.publish("0.0.1", "t4200sim_NEW")
        code, out, _ = run("check", "--installation", installation)
        self.assertEqual((code, json.loads(out)), (0, {"result": "none", "reason": "", "files": []}))

        self.publish("99.0", "t4200sim_NEW", "help.cab")
        code, out, _ = run("check", "--installation", installation)
        self.assertEqual(code, 0)
        answer = json.loads(out)
        self.assertEqual(answer["result"], "found")
        self.assertEqual(answer["files"], [{"url": self.base + "/t4200sim_NEW", "newversion": "99.0"},
                                           {"url": self.base + "/help.cab", "newversion": "99.0"}])

        downloads = self.path("downloads")
        code, out, _ = run("download", downloads, "--installation", installation)
        self.assertEqual((code, json.loads(out)["result"]), (0, "found"))
        self.assertEqual(stat.S_IMODE(os.stat(downloads).st_mode), 0o700)
        self.assertEqual(sorted(os.listdir(downloads)), ["help.cab", "t4200sim_NEW"])
        self.assertEqual(open(os.path.join(downloads, "help.cab"), "rb").read(), b"contents of help.cab")

        with open(self.path("root/feed/help.cab"), "wb") as f:
            f.write(b"tampered")
        tampered = self.path("tampered")
        code, out, _ = run("download", tampered, "--installation", installation)
        self.assertEqual((code, json.loads(out)["result"]), (3, "refused"))
        self.assertNotIn("help.cab", os.listdir(tampered))

    def test_make_refuses_what_the_client_refuses(self):
        self.published_installation()
        cases = [
            ("a version with a letter", ("v1.0", "t4200sim_NEW"), {}, "plain dotted numbers"),
            ("a version that is a word", ("old", "t4200sim_NEW"), {}, "plain dotted numbers"),
            ("a tab in the arguments", ("2.0", "t4200sim_NEW"), {"appparam": "x\t/tmp/ y"},
             "control character"),
            ("a component above the downloads", ("2.0", "../t4200sim_NEW"), {}, "not one of"),
            ("an absolute component", ("2.0", "/tmp/t4200sim_NEW"), {}, "not one of"),
            ("a backslash component", ("2.0", "..\\t4200sim_NEW"), {}, "not one of"),
            ("a component not listed", ("2.0", "swaprun"), {}, "not one of"),
        ]
        for name, (version, appcomps), options, reason in cases:
            code, _, err = self.make(version, appcomps, "t4200sim_NEW", **options)
            self.assertEqual(code, 3, name)
            self.assertIn(reason, err, name)
        self.publish("2.0", "t4200sim_NEW")
        control = open(self.path("root/feed/T4200SIM.INF")).read()
        self.assertRegex(control, r"\nissued=\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\n")

    def test_download_goes_only_into_a_private_folder_and_through_no_link(self):
        installation = self.published_installation()
        self.publish("99.0", "t4200sim_NEW", "help.cab")
        work = tempfile.mkdtemp(dir=self.work.name)
        private = os.path.join(work, "private")
        os.mkdir(private, 0o700)
        link = os.path.join(work, "link")
        os.symlink(private, link)
        shared = os.path.join(work, "shared")
        os.mkdir(shared, 0o755)
        refused = [("a link to a private folder", link), ("a folder others can read", shared)]
        if os.geteuid() == 0:
            foreign = os.path.join(work, "foreign")
            os.mkdir(foreign, 0o700)
            os.chown(foreign, 65534, 65534)
            refused.append(("another user's folder", foreign))
        for name, folder in refused:
            code, out, _ = run("download", folder, "--installation", installation)
            self.assertEqual((code, json.loads(out)["result"]), (3, "error"), name)
            self.assertIn("not a private folder of yours", json.loads(out)["reason"], name)
        self.assertEqual(os.listdir(private), [])

        # Links planted in a private folder are replaced, never written through.
        victim = os.path.join(work, "victim")
        with open(victim, "wb") as f:
            f.write(b"another user's file")
        os.symlink(victim, os.path.join(private, "t4200sim_NEW"))
        elsewhere = os.path.join(work, "elsewhere")
        os.symlink(elsewhere, os.path.join(private, "help.cab"))
        code, out, _ = run("download", private, "--installation", installation)
        self.assertEqual((code, json.loads(out)["result"]), (0, "found"), out)
        self.assertEqual(open(victim, "rb").read(), b"another user's file")
        self.assertFalse(os.path.lexists(elsewhere))
        self.assertEqual(sorted(os.listdir(private)), ["help.cab", "t4200sim_NEW"])
        for name in ["help.cab", "t4200sim_NEW"]:
            info = os.lstat(os.path.join(private, name))
            self.assertTrue(stat.S_ISREG(info.st_mode), name)
            self.assertEqual(stat.S_IMODE(info.st_mode), 0o600, name)
        self.assertEqual(open(os.path.join(private, "t4200sim_NEW"), "rb").read(),
                         b"contents of t4200sim_NEW")

    def test_errors_exit_3_with_a_reason(self):
        subprocess.run([TOOL, "keygen", self.path("other_secret"), self.path("other_public")],
                       check=True)
        installation = self.installation(open(self.path("other_public")).read().strip())
        cases = [
            ("a missing installation file", ["--installation", self.path("none.ini")], "error"),
            ("timeout", ["--installation", installation.replace("installation", "hang"),
                         "--receive-timeout", "300"], "error"),
        ]
        with open(installation) as f:
            text = f.read()
        with open(self.path("hang.ini"), "w") as f:
            f.write(text.replace("/feed/T4200SIM.INF", "/hang"))
        for name, args, result in cases:
            code, out, _ = run("check", *args)
            self.assertEqual(code, 3, name)
            answer = json.loads(out)
            self.assertEqual(answer["result"], result, name)
            self.assertTrue(answer["reason"], name)

    def test_usage_errors_exit_2(self):
        for args in [[], ["frobnicate"], ["check", "--nope", "x"], ["make", "--secret", "s"]]:
            self.assertEqual(run(*args)[0], 2, args)


if __name__ == "__main__":
    unittest.main()
