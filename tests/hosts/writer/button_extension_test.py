"""The Velorin button's extension (hosts/writer/extension/velorin_button.py)
outside Writer: how a press reaches the host's socket, and that it reaches
only a socket of the user's own in a folder of the user's own with mode 0700.
Run with Debian's python3 (it has the uno module): python3 THIS_FILE."""

import os
import socket
import sys
import tempfile
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "hosts", "writer", "extension"))

import velorin_button  # noqa: E402

OTHER_USER = 65534  # nobody


class Host:
    """A stand-in host listening on `path`, answering each press with
    `reply` (None: it never answers)."""

    def __init__(self, path, reply=b"ok\n"):
        self.path = path
        self.reply = reply
        self.lines = []
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(4)
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while True:
            try:
                peer, _ = self.server.accept()
            except OSError:
                return
            with peer:
                self.lines.append(peer.recv(256))
                if self.reply is None:
                    peer.recv(256)  # waits until the press gives up
                else:
                    peer.sendall(self.reply)

    def close(self):
        self.server.shutdown(socket.SHUT_RDWR)
        self.server.close()


class PressTest(unittest.TestCase):
    def setUp(self):
        self.base = tempfile.mkdtemp(prefix="velorin-button-test-")
        self.folder = os.path.join(self.base, "velorin")
        os.mkdir(self.folder, 0o700)
        os.chmod(self.folder, 0o700)
        self.path = os.path.join(self.folder, "writer-test.sock")
        self.hosts = []

    def tearDown(self):
        for host in self.hosts:
            host.close()
        for name in os.listdir(self.folder):
            os.unlink(os.path.join(self.folder, name))
        os.rmdir(self.folder)
        os.rmdir(self.base)

    def host(self, reply=b"ok\n"):
        host = Host(self.path, reply)
        self.hosts.append(host)
        return host

    def test_a_press_reaches_the_host(self):
        host = self.host()
        self.assertEqual(velorin_button.press(self.path, "Velorin")[0], "delivered")
        self.assertEqual(host.lines, [b"press Velorin\n"])

    def test_a_command_the_host_does_not_know(self):
        self.host(b"unknown\n")
        self.assertEqual(velorin_button.press(self.path, "Other")[0], "unknown command")

    def test_no_host_ever_linked(self):
        answer, detail = velorin_button.press("", "Velorin")
        self.assertIsNone(answer)
        self.assertIn("no Velorin host", detail)

    def test_a_killed_hosts_socket(self):
        stale = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        stale.bind(self.path)
        stale.close()
        answer, detail = velorin_button.press(self.path, "Velorin")
        self.assertIsNone(answer)
        self.assertIn("does not listen", detail)

    def test_no_socket_at_all(self):
        self.assertIsNone(velorin_button.press(self.path, "Velorin")[0])

    def test_a_host_that_does_not_answer_in_time(self):
        self.host(None)
        answer, detail = velorin_button.press(self.path, "Velorin", timeout=0.3)
        self.assertIsNone(answer)
        self.assertIn("in time", detail)

    def test_a_folder_others_may_enter_is_refused(self):
        host = self.host()
        os.chmod(self.folder, 0o755)
        answer, detail = velorin_button.press(self.path, "Velorin")
        self.assertIsNone(answer)
        self.assertIn("0700", detail)
        self.assertEqual(host.lines, [])

    @unittest.skipUnless(os.geteuid() == 0, "needs root to give a socket away")
    def test_a_socket_of_another_user_is_refused(self):
        host = self.host()
        os.lchown(self.path, OTHER_USER, OTHER_USER)
        answer, detail = velorin_button.press(self.path, "Velorin")
        self.assertIsNone(answer)
        self.assertIn("not the user's own", detail)
        self.assertEqual(host.lines, [])

    @unittest.skipUnless(os.geteuid() == 0, "needs root to give a folder away")
    def test_a_folder_of_another_user_is_refused(self):
        self.host()
        os.chown(self.folder, OTHER_USER, OTHER_USER)
        try:
            self.assertIsNone(velorin_button.press(self.path, "Velorin")[0])
        finally:
            os.chown(self.folder, 0, 0)

    def test_the_message_is_plain_in_both_languages(self):
        self.assertEqual(velorin_button.MESSAGES["en"],
                         "Velorin is not running. Start it again to use the Velorin button.")
        self.assertIn("Velorin", velorin_button.MESSAGES["nl"])

    def test_the_link_is_shared_by_every_copy_of_the_module(self):
        link = velorin_button.HostLink(None, self.path, "nl")
        self.assertEqual(link.getImplementationName(), "org.velorin.writer.HostLink")
        self.assertEqual(sys.modules["velorin_button_link"].link,
                         {"socket": self.path, "language": "nl"})
        velorin_button.HostLink(None, "", "xx")
        self.assertEqual(velorin_button._linked(), {"socket": "", "language": "en"})


if __name__ == "__main__":
    unittest.main()
