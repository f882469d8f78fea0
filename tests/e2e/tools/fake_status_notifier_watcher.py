#!/usr/bin/python3
"""A StatusNotifier watcher and host for end-to-end tests, on the session bus it is given.

Owns org.kde.StatusNotifierWatcher as a desktop's panel does, says a host is registered,
and prints one line per event on standard output:
    ready                         the name is owned
    registered SERVICE PATH       an item registered (SERVICE is its bus name)
A line "secondary-activate" on standard input calls the last item's SecondaryActivate, as
a middle click on the icon does.
"""
import sys

from gi.repository import Gio, GLib

WATCHER = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  </interface>
</node>
"""

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
items = []


def say(line):
    print(line, flush=True)


def on_call(connection, sender, path, interface, method, args, invocation):
    if method == "RegisterStatusNotifierItem":
        name = args.unpack()[0]
        # Items give either their object path (then the sender is the service) or a name.
        service, item_path = (sender, name) if name.startswith("/") else (name, "/StatusNotifierItem")
        items.append((service, item_path))
        say("registered %s %s" % (service, item_path))
        connection.emit_signal(None, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                               "StatusNotifierItemRegistered",
                               GLib.Variant("(s)", (service + item_path,)))
    invocation.return_value(None)


def on_get(connection, sender, path, interface, prop):
    if prop == "RegisteredStatusNotifierItems":
        return GLib.Variant("as", [s + p for s, p in items])
    if prop == "IsStatusNotifierHostRegistered":
        return GLib.Variant("b", True)
    return GLib.Variant("i", 0)


def on_stdin(channel, condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    if line.strip() == "secondary-activate" and items:
        service, item_path = items[-1]
        bus.call_sync(service, item_path, "org.kde.StatusNotifierItem", "SecondaryActivate",
                      GLib.Variant("(ii)", (0, 0)), None, 0, 5000, None)
        say("secondary-activated")
    return True


node = Gio.DBusNodeInfo.new_for_xml(WATCHER)
bus.register_object("/StatusNotifierWatcher", node.interfaces[0], on_call, on_get, None)
Gio.bus_own_name_on_connection(bus, "org.kde.StatusNotifierWatcher", 0,
                               lambda *a: say("ready"), lambda *a: sys.exit(1))
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                  GLib.IOCondition.IN | GLib.IOCondition.HUP, on_stdin)
loop.run()
