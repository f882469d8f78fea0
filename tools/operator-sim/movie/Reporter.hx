import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.net.URLLoader;
import flash.net.URLRequest;

// Tells the site what the movie saw, as the game page's own reports do: one request per
// event to the report address, each sent once the one before has answered, so that they
// reach the site's log in the order of the events. Without an address it stays silent.
class Reporter {
	var address:String;
	var count = 0;
	var waiting:Array<String> = [];
	var busy = false;

	public function new(address:String) {
		this.address = address;
	}

	public function report(event:String, fields:Array<{name:String, value:String}>) {
		if (address == "") {
			return;
		}
		var query = "page=movie&n=" + (++count) + "&ev=" + event;
		for (field in fields) {
			query += "&" + field.name + "=" + StringTools.urlEncode(field.value);
		}
		waiting.push(address + "?" + query);
		sendNext();
	}

	function sendNext() {
		if (busy || waiting.length == 0) {
			return;
		}
		busy = true;
		var loader = new URLLoader();
		var done = function(_:Event) {
			busy = false;
			sendNext();
		};
		loader.addEventListener(Event.COMPLETE, done);
		loader.addEventListener(IOErrorEvent.IO_ERROR, done);
		loader.addEventListener(SecurityErrorEvent.SECURITY_ERROR, done);
		loader.load(new URLRequest(waiting.shift()));
	}
}
