# The Velorin button's command inside Writer: a protocol handler for
# "vnd.velorin:" that hands every press over a local socket to the Velorin
# host (velorin-writer) connected to this Writer, and tells the user plainly
# when no host answers. It does no other work in Writer's process: the
# exchange runs on a thread of its own, so dispatch() returns at once, and
# nothing it does may throw into Writer.
#
# Which socket: the host, once connected, creates the service
# org.velorin.writer.HostLink with the arguments (socket path, language);
# this module keeps them for every window of this Writer. A host that is
# killed leaves only a path that nobody answers on.
#
# Protocol (one exchange per connection, UTF-8 lines):
#   handler -> host   "press <command>\n"
#   host -> handler   "ok\n" (handed to the add-in) or "unknown\n"

import os
import socket
import stat
import struct
import sys
import threading
import types

import uno
import unohelper
from com.sun.star.frame import XDispatchProvider, XNotifyingDispatch
from com.sun.star.lang import XInitialization, XServiceInfo
from com.sun.star.awt import XCallback

PROTOCOL = "vnd.velorin:"
HANDLER_NAME = "org.velorin.writer.ProtocolHandler"
LINK_NAME = "org.velorin.writer.HostLink"
# How long a press waits for the host's answer.
REPLY_TIMEOUT = 2.0

MESSAGES = {
    "en": "Velorin is not running. Start it again to use the Velorin button.",
    "nl": "Velorin is niet actief. Start Velorin opnieuw om de Velorin-knop te gebruiken.",
}

# The link, one per Writer process. Writer's Python loader may load this
# file more than once (one module per way it was reached), so the link lives
# in a module of its own in the interpreter's table, which every copy shares.
_shared = sys.modules.get("velorin_button_link")
if _shared is None:
    _shared = types.ModuleType("velorin_button_link")
    _shared.lock = threading.Lock()
    _shared.link = {"socket": "", "language": "en"}
    sys.modules["velorin_button_link"] = _shared
_lock = _shared.lock
_link = _shared.link


def _linked():
    with _lock:
        return dict(_link)


def _log(line):
    """One line for whoever watches Writer's error output (and a log file
    when VELORIN_BUTTON_LOG names one)."""
    text = "velorin: " + line
    try:
        sys.stderr.write(text + "\n")
        sys.stderr.flush()
    except Exception:
        pass
    path = os.environ.get("VELORIN_BUTTON_LOG")
    if path:
        try:
            with open(path, "a", encoding="utf-8") as log:
                log.write(text + "\n")
        except OSError:
            pass


def _unsafe(path):
    """Why the socket at `path` must not be used, or None: its folder must
    be the user's own with no access for others, the socket the user's."""
    uid = os.geteuid()
    try:
        folder = os.lstat(os.path.dirname(path))
    except OSError:
        return "its folder is missing"
    if not stat.S_ISDIR(folder.st_mode) or folder.st_uid != uid or folder.st_mode & 0o077:
        return "its folder is not the user's own with mode 0700"
    try:
        sock = os.lstat(path)
    except OSError:
        return "no socket"
    if not stat.S_ISSOCK(sock.st_mode) or sock.st_uid != uid:
        return "the socket is not the user's own"
    return None


def press(path, command, timeout=REPLY_TIMEOUT):
    """Hands `command` to the host on `path`. Returns (answer, detail): the
    answer is "delivered", "unknown command" or None (no host answered)."""
    if not path:
        return None, "no Velorin host has connected to this Writer"
    why = _unsafe(path)
    if why:
        return None, why + " (" + path + ")"
    peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        peer.settimeout(timeout)
        peer.connect(path)
        credentials = peer.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED,
                                      struct.calcsize("3i"))
        _, uid, _ = struct.unpack("3i", credentials)
        if uid != os.geteuid():
            return None, "the socket's listener is another user"
        peer.sendall(("press " + command + "\n").encode("utf-8"))
        reply = b""
        while not reply.endswith(b"\n") and len(reply) < 256:
            chunk = peer.recv(256)
            if not chunk:
                break
            reply += chunk
        answer = reply.decode("utf-8", "replace").strip()
        if answer == "ok":
            return "delivered", "handed to the host"
        if answer == "unknown":
            return "unknown command", "the host has no command " + command
        return None, "the host gave no answer"
    except socket.timeout:
        return None, "the host did not answer in time"
    except OSError as error:
        return None, "the host does not listen (" + (error.strerror or str(error)) + ")"
    finally:
        peer.close()


class _ShowMessage(unohelper.Base, XCallback):
    """Shows the message box on Writer's main thread."""

    def __init__(self, ctx, frame, text):
        self.ctx = ctx
        self.frame = frame
        self.text = text

    def notify(self, data):
        try:
            smgr = self.ctx.getServiceManager()
            toolkit = smgr.createInstanceWithContext("com.sun.star.awt.Toolkit", self.ctx)
            parent = self.frame.getContainerWindow() if self.frame is not None else None
            box = toolkit.createMessageBox(
                parent, uno.Enum("com.sun.star.awt.MessageBoxType", "ERRORBOX"),
                uno.getConstantByName("com.sun.star.awt.MessageBoxButtons.BUTTONS_OK"),
                "Velorin", self.text)
            box.execute()
            box.dispose()
        except Exception as error:  # the window is gone, or no display
            _log("the message box failed: %s" % error)


class ProtocolHandler(unohelper.Base, XInitialization, XDispatchProvider,
                      XNotifyingDispatch, XServiceInfo):
    """Made by Writer for each frame that asks for a vnd.velorin: command."""

    def __init__(self, ctx, *args):
        self.ctx = ctx
        self.frame = None

    # XInitialization: Writer passes the frame.
    def initialize(self, args):
        if args:
            self.frame = args[0]

    # XDispatchProvider
    def queryDispatch(self, url, target, flags):
        if url.Complete.startswith(PROTOCOL):
            return self
        return None

    def queryDispatches(self, requests):
        return tuple(self.queryDispatch(r.FeatureURL, r.FrameName, r.SearchFlags)
                     for r in requests)

    # XDispatch: the button is always enabled; a press without a host
    # gets the plain message.
    def addStatusListener(self, listener, url):
        try:
            state = uno.createUnoStruct("com.sun.star.frame.FeatureStateEvent")
            state.Source = self
            state.FeatureURL = url
            state.IsEnabled = True
            state.Requery = False
            listener.statusChanged(state)
        except Exception:
            pass

    def removeStatusListener(self, listener, url):
        pass

    def dispatch(self, url, args):
        self.dispatchWithNotification(url, args, None)

    # XNotifyingDispatch: the result is "delivered", "unknown command" (the
    # host knows no such command) or the message the user was shown.
    def dispatchWithNotification(self, url, args, listener):
        try:
            command = url.Complete[len(PROTOCOL):]
            worker = threading.Thread(target=self._press, args=(command, listener),
                                      name="velorin-press", daemon=True)
            worker.start()
        except Exception as error:
            _log("the press failed: %s" % error)
            self._finished(listener, False, str(error))

    def _press(self, command, listener):
        try:
            link = _linked()
            answer, detail = press(link["socket"], command)
            if answer is not None:
                self._finished(listener, True, answer)
                return
            text = MESSAGES.get(link["language"], MESSAGES["en"])
            _log("%s: %s" % (text, detail))
            self._tell_user(text)
            self._finished(listener, False, text)
        except Exception as error:
            _log("the press failed: %s" % error)
            self._finished(listener, False, str(error))

    def _tell_user(self, text):
        callback = _ShowMessage(self.ctx, self.frame, text)
        try:
            smgr = self.ctx.getServiceManager()
            runner = smgr.createInstanceWithContext("com.sun.star.awt.AsyncCallback", self.ctx)
            runner.addCallback(callback, None)
        except Exception as error:
            _log("the message box could not be scheduled: %s" % error)

    def _finished(self, listener, done, result):
        if listener is None:
            return
        try:
            event = uno.createUnoStruct("com.sun.star.frame.DispatchResultEvent")
            event.Source = self
            event.State = uno.getConstantByName(
                "com.sun.star.frame.DispatchResultState." + ("SUCCESS" if done else "FAILURE"))
            event.Result = result
            listener.dispatchFinished(event)
        except Exception:
            pass

    # XServiceInfo
    def getImplementationName(self):
        return HANDLER_NAME

    def supportsService(self, name):
        return name in self.getSupportedServiceNames()

    def getSupportedServiceNames(self):
        return ("com.sun.star.frame.ProtocolHandler",)


class HostLink(unohelper.Base, XInitialization, XServiceInfo):
    """Made by the host once it listens, with the arguments (socket path,
    language): tells every window of this Writer where to send the presses.
    (Python's factory hands the arguments to the constructor.)"""

    def __init__(self, ctx, *args):
        self.ctx = ctx
        if args:
            self.initialize(args)

    def initialize(self, args):
        path = str(args[0]) if len(args) > 0 and args[0] else ""
        language = str(args[1]) if len(args) > 1 and args[1] else "en"
        with _lock:
            _link["socket"] = path
            _link["language"] = language if language in MESSAGES else "en"

    def getImplementationName(self):
        return LINK_NAME

    def supportsService(self, name):
        return name in self.getSupportedServiceNames()

    def getSupportedServiceNames(self):
        return (LINK_NAME,)


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(ProtocolHandler, HANDLER_NAME,
                                         ("com.sun.star.frame.ProtocolHandler",))
g_ImplementationHelper.addImplementation(HostLink, LINK_NAME, (LINK_NAME,))
