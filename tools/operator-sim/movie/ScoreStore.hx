import flash.net.SharedObject;

// The player's score, kept in the movie's local shared object so that it survives a
// reload and a restart of the browser, as a game's saved progress did with the plug-in.
class ScoreStore {
	var store:SharedObject;

	public var score(default, null):Int = 0;

	public function new() {
		try {
			store = SharedObject.getLocal("qelmara");
			var saved:Dynamic = store.data.score;
			if (saved != null) {
				score = Std.int(saved);
			}
		} catch (e:Dynamic) {
			// A player that refuses local storage: the score lives for this page only.
			store = null;
		}
	}

	public function add(points:Int) {
		score += points;
		if (store != null) {
			store.data.score = score;
			try {
				store.flush();
			} catch (e:Dynamic) {}
		}
	}
}
