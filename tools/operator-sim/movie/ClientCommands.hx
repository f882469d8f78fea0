import flash.net.URLRequest;

// The launcher's client commands, sent as games send them: a new window for the command
// page's address with the command in its query. A launcher reads the query and opens no
// window; an ordinary browser shows the command page, which closes itself.
class ClientCommands {
	var base:String;

	public function new(base:String) {
		this.base = base;
	}

	public function send(query:String) {
		if (base != "") {
			flash.Lib.getURL(new URLRequest(base + query), "_blank");
		}
	}

	public static function playerQuery(account:String, zone:String, player:String):String {
		return "account=" + StringTools.urlEncode(account) + "&server=" + StringTools.urlEncode(zone) + "&playername="
			+ StringTools.urlEncode(player);
	}
}
