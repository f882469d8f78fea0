#!/usr/bin/python3
"""The desktop portal's GlobalShortcuts interface for end-to-end tests, on the session bus it
is given, as Plasma offers it.

Owns org.freedesktop.portal.Desktop and answers CreateSession and BindShortcuts through the
Response signals of their request objects. Prints one line per event on standard output:
    ready                          the name is owned
    session HANDLE                 a session was created
    bind ID TRIGGER                a shortcut was bound (TRIGGER: its preferred trigger)
    activated ID                   a press was sent
A line "activate ID" on standard input sends Activated for the shortcut ID, as a press of
its key does. The binding's answer names every shortcut asked for, bound to its preferred
trigger; with FAKE_PORTAL_BINDS=none it names none, as Plasma answers a key it cannot take.
"""
import os
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.GlobalShortcuts">
    <method name="CreateSession">
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
    </method>
    <method name="BindShortcuts">
      <arg type="o" direction="in"/><arg type="a(sa{sv})" direction="in"/>
      <arg type="s" direction="in"/><arg type="a{sv}" direction="in"/>
      <arg type="o" direction="out"/>
    </method>
    <signal name="Activated">
      <arg type="o"/><arg type="s"/><arg type="t"/><arg type="a{sv}"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""
PATH = "/org/freedesktop/portal/desktop"

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
sessions = []


def say(line):
    print(line, flush=True)


def request_path(sender, token):
    return "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), token)


def respond(path, results):
    # After the method's own answer, as a portal does once the user has decided.
    GLib.idle_add(lambda: bus.emit_signal(None, path, "org.freedesktop.portal.Request",
                                          "Response", GLib.Variant("(ua{sv})", (0, results)))
                  and False)


def on_call(connection, sender, path, interface, method, args, invocation):
    if method == "CreateSession":
        options = args.unpack()[0]
        handle = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"),
                                       options["session_handle_token"])
        sessions.append(handle)
        say("session " + handle)
        request = request_path(sender, options["handle_token"])
        invocation.return_value(GLib.Variant("(o)", (request,)))
        respond(request, {"session_handle": GLib.Variant("s", handle)})
    elif method == "BindShortcuts":
        session, shortcuts, _parent, options = args.unpack()
        bound = []
        for shortcut_id, properties in shortcuts:
            trigger = properties.get("preferred_trigger", "")
            say("bind %s %s" % (shortcut_id, trigger))
            if os.environ.get("FAKE_PORTAL_BINDS") != "none":
                bound.append((shortcut_id, {"trigger_description": GLib.Variant("s", trigger)}))
        request = request_path(sender, options["handle_token"])
        invocation.return_value(GLib.Variant("(o)", (request,)))
        respond(request, {"shortcuts": GLib.Variant("a(sa{sv})", bound)})


def on_get(connection, sender, path, interface, prop):
    return GLib.Variant("u", 1)


def on_stdin(channel, condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    words = line.split()
    if len(words) == 2 and words[0] == "activate" and sessions:
        bus.emit_signal(None, PATH, "org.freedesktop.portal.GlobalShortcuts", "Activated",
                        GLib.Variant("(osta{sv})", (sessions[-1], words[1], 0, {})))
        say("activated " + words[1])
    return True


node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
bus.register_object(PATH, node.interfaces[0], on_call, on_get, None)
Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop", 0,
                               lambda *a: say("ready"), lambda *a: sys.exit(1))
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                  GLib.IOCondition.IN | GLib.IOCondition.HUP, on_stdin)
loop.run()
